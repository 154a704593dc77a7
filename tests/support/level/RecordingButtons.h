#pragma once
// The deploy-mode bar in tests: the last lock states, and the step in which
// the buttons were last unlocked.

#include <cstdint>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/UpgradeButtonBar.h"

namespace vx::test {

class RecordingButtons : public Component, public UpgradeButtonBar {
    VX_COMPONENT(RecordingButtons, Component)
public:
    bool disabled = false, discardDisabled = false;
    std::uint64_t unlockedAtStep = 0;
    void Refresh() override {}
    void ResetPositions() override {}
    void Disable(bool value) override;
    void DisableDiscard(bool value) override { discardDisabled = value; }
};

} // namespace vx::test
