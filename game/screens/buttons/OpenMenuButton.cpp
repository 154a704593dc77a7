/*
 * Opens a scene panel over a paused game. Start looks the sound manager up by tag and binds
 * Clicked to the Button on the same object, and Clicked leaves the pausing to GamePause.
 */
#include "game/screens/buttons/OpenMenuButton.h"

#include "engine/ui/Button.h"
#include "game/screens/buttons/GamePause.h"
#include "game/services/SoundManager.h"
#include "game/story/panels/FramedMenu.h"

namespace vx {

VX_REGISTER_COMPONENT(OpenMenuButton)

void OpenMenuButton::Describe(TypeBuilder<OpenMenuButton>& t) {
    t.Field("framedMenu", &OpenMenuButton::framedMenu);
    t.Method("Clicked", &OpenMenuButton::Clicked);
}

void OpenMenuButton::Start() {
    if (SceneObject* o = Object().GetWorld().FindWithTag("SoundManager"))
        soundManager = o->GetComponent<SoundManager>();
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

void OpenMenuButton::Clicked() {
    SoundManager* sounds = soundManager.Get();
    if (sounds) sounds->PlayMenuSound("menuSelect");
    GamePause::Pause(GetEngine(), sounds);
    if (FramedMenu* menu = framedMenu.Get()) {
        // Activated before OpenMenu, so that the panel's object is already switched on when its
        // opening begins.
        menu->Object().SetActive(true);
        menu->OpenMenu();
    }
}

} // namespace vx
