#pragma once
// The rim button of the in-level menu that leaves the test for the scene it was
// started from. The menu keeps it greyed until basic training is done.

#include "engine/assets/Reflect.h"
#include "game/ui/menu/GearButton.h"

namespace vx {

class Level;

class ExitTestButton : public GearButton {
    VX_COMPONENT(ExitTestButton, GearButton)
public:
    Ref<Level> level; // above it, found before the first frame

    /// Before the first frame: the base's binding, then finds the level.
    void Start() override;
    /// The gear-press sound, then the level goes back to its parent scene.
    void Rotated() override;
};

} // namespace vx
