#pragma once
// The menu overlay's fail form in tests: how often it opened, and the frame it
// last opened in.

#include <cstdint>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/FailResetMenu.h"

namespace vx::test {

class RecordingFailMenu : public Component, public FailResetMenu {
    VX_COMPONENT(RecordingFailMenu, Component)
public:
    int opened = 0;
    std::uint64_t frame = 0;
    void OpenFailReset() override;
};

} // namespace vx::test
