/*
 * Connects a button to a scene change. Start gathers what a press needs and settles the target
 * scene, and Clicked uses it; derived buttons can replace Clicked and keep the same setup.
 */
#include "game/screens/buttons/BackButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/screens/buttons/GamePause.h"
#include "game/screens/buttons/ModeSceneSource.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(BackButton)

void BackButton::Describe(TypeBuilder<BackButton>& t) {
    t.Field("sceneName", &BackButton::sceneName);
    t.Method("Clicked", &BackButton::Clicked);
}

void BackButton::Start() {
    World& world = Object().GetWorld();
    button = GetComponent<Button>();
    // The lambda calls the virtual Clicked, so a derived class's override runs without a new
    // listener.
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
    if (SceneObject* o = world.FindWithTag("SoundManager")) soundManager = o->GetComponent<SoundManager>();
    transitionCanvas = world.FindWithTag("TransitionCanvas");
    // A scene set in the data wins; the screen's mode only fills a gap. With neither, the name
    // stays empty.
    if (sceneName.empty())
        if (const auto* canvas = Object().GetComponentInParent<ModeSceneSource>(true))
            sceneName = canvas->ModeScene();
}

void BackButton::Clicked() {
    if (Button* b = button.Get()) b->SetInteractable(false);
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound("menuCancel");
    GamePause::ChangeScene(Object().GetWorld(), sceneName);
}

} // namespace vx
