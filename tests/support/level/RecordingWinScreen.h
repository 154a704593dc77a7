#pragma once
// The win screen in tests: how often it ran, and the frame it last ran in.

#include <cstdint>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/WinScreen.h"

namespace vx::test {

class RecordingWinScreen : public Component, public WinScreen {
    VX_COMPONENT(RecordingWinScreen, Component)
public:
    int wins = 0;
    std::uint64_t frame = 0;
    void Win() override;
};

} // namespace vx::test
