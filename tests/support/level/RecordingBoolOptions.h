#pragma once
// The save data's bool options in tests: only "DisableFlickering", as set here.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/BoolOptions.h"

namespace vx::test {

class RecordingBoolOptions : public Component, public BoolOptions {
    VX_COMPONENT(RecordingBoolOptions, Component)
public:
    bool disableFlickering = false;
    bool GetBoolOption(const std::string& name) const override {
        return name == "DisableFlickering" && disableFlickering;
    }
};

} // namespace vx::test
