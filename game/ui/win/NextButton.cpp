#include "game/ui/win/NextButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/level/controller/Level.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(NextButton)

void NextButton::Describe(TypeBuilder<NextButton>& t) {
    t.Method("Clicked", &NextButton::Clicked);
}

void NextButton::Awake() {
    button = GetComponent<Button>();
    World& world = Object().GetWorld();
    SceneObject* gameData = FindLasting(world, Lasting::GAME_DATA);
    const TempData* temp = gameData ? gameData->GetComponent<TempData>() : nullptr;
    const TestData* tests = gameData ? gameData->GetComponent<TestData>() : nullptr;
    const Test* test = temp ? temp->currentTest : nullptr;
    const Test* following =
        test && test->variant.empty() && tests
            ? tests->GetTest(test->mode, test->zone, test->difficulty, test->number + 1)
            : nullptr;
    // A next test whose level is not built yet is not offered: its scene could not load.
    const bool next = following && LevelSceneSource::SceneAvailable(GetEngine(), following->Name());
    if (next && button) {
        button->onClick.AddListener(*this, [this] { Clicked(); });
        return;
    }
    // Hidden at once: the removal itself waits for the end of the frame.
    Object().SetActive(false);
    world.Remove(&Object());
}

void NextButton::Clicked() {
    if (MenuSounds* sounds = FindMenuSounds(FindLasting(Object().GetWorld(), Lasting::SOUND_MANAGER)))
        sounds->PlayMenuSound("menuSelect");
    if (Level* level = Object().GetComponentInParent<Level>(true)) level->TestNext();
}

} // namespace vx
