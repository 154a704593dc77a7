/*
 * Decides once, when the scene starts, whether an experiment's door is open, and dresses the
 * button to match. Awake collects the lasting objects, since Start needs the save and test data to
 * work out `locked`; Clicked afterwards only reads that result. A locked door has its dialogue
 * built in advance and goes through LockedDialogue for the pause and the resume, while an open one
 * changes scene through GamePause.
 */
#include "game/screens/selection/ExperimentButton.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/TestData.h"
#include "game/screens/buttons/GamePause.h"
#include "game/screens/selection/LockedDialogue.h"
#include "game/services/SoundManager.h"
#include "game/story/dialogue/DialogueBox.h"

namespace vx {

VX_REGISTER_COMPONENT(ExperimentButton)

void ExperimentButton::Describe(TypeBuilder<ExperimentButton>& t) {
    t.Field("dialogueBoxObject", &ExperimentButton::dialogueBoxObject)
        .Field("flickerPanel", &ExperimentButton::flickerPanel)
        .Field("sparkIcon", &ExperimentButton::sparkIcon)
        .Field("lockedIcon", &ExperimentButton::lockedIcon)
        .Field("reqTestsMode", &ExperimentButton::reqTestsMode)
        .Field("reqTestsZone", &ExperimentButton::reqTestsZone)
        .Field("reqTestsDifficulty", &ExperimentButton::reqTestsDifficulty)
        .Field("targetSceneName", &ExperimentButton::targetSceneName)
        .Field("flagShowSpark", &ExperimentButton::flagShowSpark);
    t.Method("Clicked", &ExperimentButton::Clicked)
        .Method("CloseDialogue", &ExperimentButton::CloseDialogue)
        .Method("CheckOptions", &ExperimentButton::CheckOptions);
}

Dialogue ExperimentButton::LockedLine() {
    return {"The experiment is not ready. Its subject is not ready either. Entry is not permitted.",
            Dialogue::DEFAULT};
}

void ExperimentButton::Awake() {
    const World& world = Object().GetWorld();
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    testData = FindLasting<TestData>(world, Lasting::GAME_DATA);
}

void ExperimentButton::Start() {
    button = GetComponent<Button>();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
    const SaveData* save = saveData.Get();
    const TestData* tests = testData.Get();
    // Without the game data nothing can be complete: the door stays shut.
    locked = !(save && tests &&
               save->CheckTestsComplete(tests->GetTests(reqTestsMode, reqTestsZone, reqTestsDifficulty)));
    if (Image* icon = lockedIcon.Get()) icon->Object().SetActive(locked);
    // An open door implies that `save` exists, because `locked` is true whenever it is null; that
    // is why the flag check below needs no test of its own.
    if (!locked) {
        // Only the colour goes black and the alpha is kept: a spark at alpha 0.8 becomes {0, 0, 0,
        // 0.8}. Once the flag is set the scene's own colour is left untouched.
        if (Image* spark = sparkIcon.Get(); spark && !save->CheckFlag(flagShowSpark))
            spark->SetColor({0, 0, 0, spark->GetColor().a});
    } else {
        if (Image* spark = sparkIcon.Get()) spark->Object().SetActive(false);
        // The box holds a Ref and not a bare `this`, so an "OK" that arrives after the button is
        // gone does nothing.
        const Ref<ExperimentButton> self(this);
        dialogueBox = LockedDialogue::Create(*this, dialogueBoxObject, Characters::Z_SPARKED, LockedLine(), [self] {
            if (ExperimentButton* b = self.Get()) b->CloseDialogue();
        });
    }
    // Runs for open and locked doors alike. Register also calls CheckOptions at once, which starts
    // the first flicker.
    FlickerRoutine::Register(*this);
}

void ExperimentButton::Clicked() {
    SoundManager* sounds = soundManager.Get();
    if (locked) {
        LockedDialogue::ShowPaused(GetEngine(), sounds, dialogueBox.Get());
        return;
    }
    if (sounds) sounds->PlayMenuSound(sounds->menuSelect);
    GamePause::ChangeScene(Object().GetWorld(), targetSceneName);
}

void ExperimentButton::CloseDialogue() {
    LockedDialogue::CloseResumed(GetEngine(), soundManager.Get(), dialogueBox.Get());
}

// Called again after each confirm of the options; Restart stops the old routine first, so repeated
// calls never leave two flickers running.
void ExperimentButton::CheckOptions() {
    flicker.Restart(*this, flickerPanel);
}

} // namespace vx
