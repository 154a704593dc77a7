/*
 * Leaves the test once Gear has turned this button to the zero angle and called Rotated; without a
 * level only the sound plays.
 */
#include "game/ui/menu/ExitTestButton.h"

#include "game/level/controller/Level.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(ExitTestButton)

void ExitTestButton::Start() {
    GearButton::Start();
    level = Object().GetComponentInParent<Level>(true);
}

void ExitTestButton::Rotated() {
    if (SoundManager* sounds = Sounds()) sounds->PlayMenuSound(sounds->menuGearPress);
    if (Level* l = level.Get()) l->TestExit();
}

} // namespace vx
