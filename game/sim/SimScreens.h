#pragma once
// What the level runner puts in a level that has no win screen or fail menu of
// its own (or no toggle bar): stand-ins that mark the outcome, and a toggle bar
// that replays select the upgrade on.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/FailResetMenu.h"
#include "game/level/interfaces/UpgradeToggleBar.h"
#include "game/level/interfaces/WinScreen.h"

namespace vx {

class SimWinScreen : public Component, public WinScreen {
    VX_COMPONENT(SimWinScreen, Component)
public:
    bool shown = false;
    void Win() override { shown = true; }
};

class SimFailMenu : public Component, public FailResetMenu {
    VX_COMPONENT(SimFailMenu, Component)
public:
    bool opened = false;
    void OpenFailReset() override { opened = true; }
};

class SimToggles : public Component, public UpgradeToggleBar {
    VX_COMPONENT(SimToggles, Component)
public:
    int selected = -1;
    int BlueprintSelected() const override { return selected; }
    void Refresh() override {}
    void ResetPositions() override {}
};

} // namespace vx
