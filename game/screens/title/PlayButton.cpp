#include "game/screens/title/PlayButton.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/screens/buttons/GamePause.h"

namespace vx {

VX_REGISTER_COMPONENT(PlayButton)

void PlayButton::Describe(TypeBuilder<PlayButton>& t) {
    t.Field("trainingScene", &PlayButton::trainingScene).Field("parentScene", &PlayButton::parentScene);
    t.Method("Clicked", &PlayButton::Clicked);
}

void PlayButton::Start() {
    button = GetComponent<Button>();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

void PlayButton::Clicked() {
    World& world = Object().GetWorld();
    if (Button* b = button.Get()) b->SetInteractable(false);
    if (MenuSounds* sounds = FindMenuSounds(world.FindWithTag("SoundManager")))
        sounds->PlayMenuSound("menuSelect");
    SceneObject* gameData = world.FindWithTag("GameData");
    auto* temp = gameData ? gameData->GetComponent<TempData>() : nullptr;
    const auto* tests = gameData ? gameData->GetComponent<TestData>() : nullptr;
    if (temp && tests) {
        temp->currentTest = tests->GetTest(trainingScene);
        temp->parentScene = parentScene.empty() ? GetEngine().Scenes().ActiveSceneName() : parentScene;
    }
    GamePause::ChangeScene(world, trainingScene);
}

} // namespace vx
