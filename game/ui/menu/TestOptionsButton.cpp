/*
 * Opens the options panel at the end of the wheel's turn, through references that Start looks up
 * once.
 */
#include "game/ui/menu/TestOptionsButton.h"

#include "engine/core/World.h"
#include "game/progress/LastingObjects.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(TestOptionsButton)

void TestOptionsButton::Start() {
    // Without the base call the click would not be bound here, and the wheel would not turn.
    GearButton::Start();
    World& world = Object().GetWorld();
    optionsCanvas = FindLasting<OptionsCanvas>(world, Lasting::OPTIONS_CANVAS);
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
}

void TestOptionsButton::Rotated() {
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound(sounds->menuOpen);
    if (OptionsCanvas* panel = optionsCanvas.Get()) panel->OpenMenu();
}

} // namespace vx
