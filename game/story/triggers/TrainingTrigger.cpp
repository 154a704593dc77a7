/*
 * Asks one question with two answers and pauses the game while it is on screen. Start decides
 * whether to ask and schedules AskTraining, which records the flag, pauses and opens the box. One
 * button leads to DoTraining, which resumes the game and changes scene; the other leads to
 * CancelTraining, which plays the refusal lines in the same box and finishes in DialogueEnd. The
 * pause made by AskTraining is undone in DoTraining or DialogueEnd, so a new way out must pass
 * through one of them.
 */
#include "game/story/triggers/TrainingTrigger.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/progress/DialogueCodec.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/UnlockData.h"
#include "game/progress/Unlockable.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "game/story/panels/MenuSounds.h"
#include "game/story/triggers/DialogueTrigger.h"

namespace vx {

VX_REGISTER_COMPONENT(TrainingTrigger)

void TrainingTrigger::Describe(TypeBuilder<TrainingTrigger>& t) {
    t.Field("dialogueBoxObject", &TrainingTrigger::dialogueBoxObject)
        .Field("trainingScene", &TrainingTrigger::trainingScene)
        .Field("difficultyNeeded", &TrainingTrigger::difficultyNeeded)
        .Field("trainingFlag", &TrainingTrigger::trainingFlag)
        .Field("delayFlags", &TrainingTrigger::delayFlags)
        .Field("askDialogue", &TrainingTrigger::askDialogue);
    t.Method("AskTraining", &TrainingTrigger::AskTraining)
        .Method("DoTraining", &TrainingTrigger::DoTraining)
        .Method("CancelTraining", &TrainingTrigger::CancelTraining)
        .Method("DialogueEnd", &TrainingTrigger::DialogueEnd);
}

std::vector<Dialogue> TrainingTrigger::RefusalLines() {
    return {
        {"Oh! Straight in at the deep end, then?", Dialogue::SURPRISED},
        {"I mean, sure. The blueprints won't mind. Probably.", Dialogue::AWKWARD},
        {"I did spend all week setting that training test up...", Dialogue::UNHAPPY},
        {"And X said nobody would ever use it. I hate it when X is right.", Dialogue::UNHAPPY},
        {"Anyway! Forget I said anything.", Dialogue::AWKWARD},
        {"The training area isn't going anywhere. Pop in whenever you like, and good luck!", Dialogue::HAPPY},
    };
}

void TrainingTrigger::Start() {
    World& world = Object().GetWorld();
    soundManager = world.FindWithTag("SoundManager");
    SceneObject* gameData = world.FindWithTag("GameData");
    saveData = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    const UnlockData* unlocks = gameData ? gameData->GetComponent<UnlockData>() : nullptr;
    if (!dialogueBoxObject)
        dialogueBoxObject = GetEngine().Assets().Load<Template>(DialogueTrigger::DEFAULT_BOX);

    bool ask = true;
    // With no difficulty named, or no UnlockData on the game data object, this test is skipped and
    // the prompt may still be asked.
    if (!difficultyNeeded.empty() && unlocks) {
        const Unlockable* rule = unlocks->GetUnlockable(Unlockable::DIFFICULTY, difficultyNeeded,
                                                        GetEngine().Scenes().ActiveSceneName());
        ask = unlocks->CheckUnlocked(rule);
    }
    const SaveData* save = saveData.Get();
    // Without a save the flag can't be tested, so it does not hold the prompt back.
    if (ask && !trainingFlag.empty() && save && save->CheckFlag(trainingFlag)) ask = false;
    if (!ask) {
        Object().SetActive(false);
        world.Remove(&Object());
        return;
    }
    // With two unset delay flags the wait is 2 × 0.04 + 0.05 = 0.13 s; with none it is 0.05 s.
    Invoke("AskTraining", DelayTime() + ASK_DELAY);
}

float TrainingTrigger::DelayTime() const {
    const SaveData* save = saveData.Get();
    float delay = 0;
    // A missing save counts each listed flag as unset, which gives the longest wait. A prompt
    // asked on an earlier visit has its flag set and adds nothing.
    for (const std::string& flag : delayFlags)
        if (!save || !save->CheckFlag(flag)) delay += DELAY_PER_FLAG;
    return delay;
}

namespace {
// Audio, time scale and fixed step change together. Without a sound object the time is still
// paused or resumed.
void SetPaused(Engine& engine, MenuSounds* sounds, bool paused) {
    if (sounds) sounds->SetAudioPaused(paused);
    engine.GetTime().SetTimeScale(paused ? 0.0f : 1.0f);
    engine.GetTime().SetFixedDeltaTime(paused ? 0.0f : Time::DEFAULT_STEP);
}
} // namespace

void TrainingTrigger::AskTraining() {
    // Recorded before the box is made, so coming back from the training scene, or a box that fails
    // to load, doesn't bring the question up again.
    if (SaveData* save = saveData.Get(); save && !trainingFlag.empty()) save->AddFlag(trainingFlag);
    SetPaused(GetEngine(), FindMenuSounds(soundManager), true);
    SceneObject* made =
        dialogueBoxObject ? dialogueBoxObject->Instantiate(GetEngine(), Object().Parent()) : nullptr;
    DialogueBox* box = made ? made->GetComponent<DialogueBox>() : nullptr;
    if (!box) return DialogueEnd(); // no box to answer: never leave the screen paused
    dialogueBox = box;
    box->SetupText("Z", askDialogue);
    const Ref<TrainingTrigger> self(this);
    box->SetupButtons(
        "Train me!",
        [self] {
            if (TrainingTrigger* t = self.Get()) t->DoTraining();
        },
        "No thanks",
        [self] {
            if (TrainingTrigger* t = self.Get()) t->CancelTraining();
        });
    box->delayAdvanceSeconds = 0.5f;
    box->OpenMenu();
}

void TrainingTrigger::DoTraining() {
    // Resumed first, so the time scale of 0 is not carried into the scene change.
    SetPaused(GetEngine(), FindMenuSounds(soundManager), false);
    // Leaving the lesson or finishing it comes back here, where Z asked.
    if (auto* temp = FindLasting<TempData>(Object().GetWorld(), Lasting::GAME_DATA))
        temp->parentScene = GetEngine().Scenes().ActiveSceneName();
    SceneObject* overlay = Object().GetWorld().FindWithTag("TransitionCanvas");
    if (SceneChanger* changer = overlay ? overlay->GetComponent<SceneChanger>() : nullptr)
        changer->SceneTransition(trainingScene);
}

// The game stays paused during the refusal, since only DialogueEnd resumes it on this path.
void TrainingTrigger::CancelTraining() {
    DialogueBox* box = dialogueBox.Get();
    if (!box) return DialogueEnd();
    const Ref<TrainingTrigger> self(this);
    DialogueSequence::Create(
        *box, "Z", RefusalLines(),
        [self] {
            if (TrainingTrigger* t = self.Get()) t->DialogueEnd();
        },
        "menuClose");
}

// Reached after the last refusal line, or straight away when there is no box; the box test covers
// the second case.
void TrainingTrigger::DialogueEnd() {
    SetPaused(GetEngine(), FindMenuSounds(soundManager), false);
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu(true);
    Object().SetActive(false);
    Object().GetWorld().Remove(&Object());
}

} // namespace vx
