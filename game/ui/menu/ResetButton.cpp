/*
 * Ties the end of the wheel's turn to a test restart; without a level above it, only the press
 * sound remains.
 */
#include "game/ui/menu/ResetButton.h"

#include "game/level/controller/Level.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(ResetButton)

void ResetButton::Start() {
    GearButton::Start();
    level = Object().GetComponentInParent<Level>(true);
}

void ResetButton::Rotated() {
    if (SoundManager* sounds = Sounds()) sounds->PlayMenuSound(sounds->menuGearPress);
    if (Level* l = level.Get()) l->TestReset();
}

} // namespace vx
