#pragma once
// The upgrade-mode bar in tests: `selected` is the toggle that is on.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/UpgradeToggleBar.h"

namespace vx::test {

class RecordingToggles : public Component, public UpgradeToggleBar {
    VX_COMPONENT(RecordingToggles, Component)
public:
    int selected = -1;
    int refreshes = 0;
    int BlueprintSelected() const override { return selected; }
    void Refresh() override { ++refreshes; }
    void ResetPositions() override {}
};

} // namespace vx::test
