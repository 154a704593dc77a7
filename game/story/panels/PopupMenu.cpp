/*
 * Extends the framed panel with a list of contents, a close button and a return to normal game
 * time. Pressing the button plays the cancel sound and starts the shrinking; the base class calls
 * OnClosed when that ends, so audio and time resume only after the animation.
 */
#include "game/story/panels/PopupMenu.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/progress/LastingObjects.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(PopupMenu)

void PopupMenu::Describe(TypeBuilder<PopupMenu>& t) {
    t.Field("contents", &PopupMenu::contents).Field("closeButton", &PopupMenu::closeButton);
    t.Method("ClosePopupMenu", &PopupMenu::ClosePopupMenu);
}

void PopupMenu::Start() {
    soundManager = FindLasting(Object().GetWorld(), Lasting::SOUND_MANAGER);
    if (Button* close = closeButton.Get()) close->onClick.AddListener(*this, [this] { ClosePopupMenu(); });
}

void PopupMenu::OnClosed() {
    FramedMenu::OnClosed();
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->SetAudioPaused(false);
    Time& time = GetEngine().GetTime();
    // Sets normal speed outright rather than restoring the scale in force before the popup.
    time.SetTimeScale(1);
    time.SetFixedDeltaTime(Time::DEFAULT_STEP);
}

void PopupMenu::ActivateContents(bool active) {
    for (const Ref<SceneObject>& item : contents)
        if (SceneObject* o = item.Get()) o->SetActive(active);
}

void PopupMenu::ClosePopupMenu() {
    if (MenuSounds* sounds = FindMenuSounds(soundManager)) sounds->PlayMenuSound("menuCancel");
    CloseMenu();
}

} // namespace vx
