#include "game/ui/menu/TestOptionsButton.h"

#include "engine/core/World.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(TestOptionsButton)

void TestOptionsButton::Start() {
    GearButton::Start();
    World& world = Object().GetWorld();
    if (SceneObject* o = world.FindWithTag("OptionsCanvas")) optionsCanvas = o->GetComponent<OptionsCanvas>();
    if (SceneObject* o = world.FindWithTag("SoundManager")) soundManager = o->GetComponent<SoundManager>();
}

void TestOptionsButton::Rotated() {
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound(sounds->menuOpen);
    if (OptionsCanvas* panel = optionsCanvas.Get()) panel->OpenMenu();
}

} // namespace vx
