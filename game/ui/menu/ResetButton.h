#pragma once
// The rim button of the in-level menu that restarts the test.

#include "engine/assets/Reflect.h"
#include "game/ui/menu/GearButton.h"

namespace vx {

class Level;

class ResetButton : public GearButton {
    VX_COMPONENT(ResetButton, GearButton)
public:
    Ref<Level> level; // above it, found before the first frame

    /// Before the first frame: the base's binding, then finds the level.
    void Start() override;
    /// The gear-press sound, then the level reloads its test.
    void Rotated() override;
};

} // namespace vx
