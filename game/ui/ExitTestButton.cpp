/*
 * A gear button that, once rotated, plays the gear-press sound and calls TestExit on the level
 * that Start found among its parents.
 */
#include "game/ui/ExitTestButton.h"

#include "game/level/Level.h"
#include "game/ui/SoundManager.h"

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
