/*
 * Takes a press of the title's play button to one of three outcomes: straight to the default
 * scene, a choice between starting over and continuing, or two talks followed by the first
 * training scene. Clicked makes the choice from the save and keeps the box it creates in
 * dialogueBox, which the later callbacks use again. The introduction passes from Clicked to
 * XTalked to StartTraining, while the welcome back leads to StartTraining or ContinueTraining.
 * Both of these leave through GotoScene, which fills in TempData before the scene changes.
 */
#include "game/screens/title/PlayButton.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/Characters.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/screens/buttons/GamePause.h"
#include "game/screens/selection/LockedDialogue.h"
#include "game/services/SoundManager.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/dialogue/DialogueSequence.h"
#include "game/story/triggers/DialogueTrigger.h"

namespace vx {

VX_REGISTER_COMPONENT(PlayButton)

void PlayButton::Describe(TypeBuilder<PlayButton>& t) {
    t.Field("dialogueBoxObject", &PlayButton::dialogueBoxObject)
        .Field("trainingSceneNames", &PlayButton::trainingSceneNames)
        .Field("defaultSceneName", &PlayButton::defaultSceneName);
    t.Method("Clicked", &PlayButton::Clicked)
        .Method("XTalked", &PlayButton::XTalked)
        .Method("StartTraining", &PlayButton::StartTraining)
        .Method("ContinueTraining", &PlayButton::ContinueTraining);
}

std::vector<Dialogue> PlayButton::IntroductionLines() {
    return {
        {"Ah, you must be the new engineer. Welcome to the Vornex Research Facility. I'm X; I run the "
         "blueprint tests here.",
         Dialogue::DEFAULT},
        {"We're very glad to have you. Genuinely. The last intake lasted almost a week.", Dialogue::HAPPY},
        {"Your job is simple to describe. Blueprints walk out of a generator, each one running on a spark, "
         "and every exit of a test must take one of them.",
         Dialogue::THOUGHTFUL},
        {"You don't steer them. Nobody steers them. You change what they are, and they do the rest.",
         Dialogue::AWKWARD},
        {"Some of them do the rest rather enthusiastically. You'll see.", Dialogue::AWKWARD},
        {"Every test you pass raises your security level, and the higher it is, the more of the facility "
         "opens up to you.",
         Dialogue::DEFAULT},
        {"But first, the basics. Z will take you through the training. You'll like Z. Everyone likes Z.",
         Dialogue::HAPPY},
    };
}

// Spoken in the same box as the introduction, after XTalked has changed the speaker.
std::vector<Dialogue> PlayButton::TrainingLines() {
    return {
        {"Hi! I'm Z. I built the training area, so if anything explodes in there, that's on me.",
         Dialogue::HAPPY},
        {"Five short tests, and by the end you'll know how a blueprint thinks. Ready? In you go!",
         Dialogue::DEFAULT},
    };
}

Dialogue PlayButton::WelcomeBackLine() {
    return {"Welcome back! You're partway through Z's basic training. Would you like to start it again from "
            "the beginning, or carry on where you left off?",
            Dialogue::DEFAULT};
}

// Takes a count, not a position, so the result is the first unfinished test when the tests were
// completed in order. With five tests, 2 complete gives index 2, the third test; 5 complete is
// clamped to 4, the last. A count of zero returns 0 so that count - 1 cannot wrap around, but 0 is
// no valid index then and the caller must check for an empty list first.
std::size_t PlayButton::ContinueIndex(std::size_t complete, std::size_t count) {
    if (count == 0) return 0;
    return complete < count ? complete : count - 1;
}

void PlayButton::Start() {
    const World& world = Object().GetWorld();
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    button = GetComponent<Button>();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

void PlayButton::Clicked() {
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound(sounds->menuSelect);
    // Nothing here turns the button on again, because each path below ends in a scene change or
    // opens a talk that leads to one. A second press during the talk would create a second box.
    if (Button* b = button.Get()) b->SetInteractable(false);
    SaveData* save = saveData.Get();
    // An empty training list counts as finished training, which also guarantees that front() below
    // has an element.
    if ((save && save->CheckFlag(TRAINING_DONE_FLAG)) || trainingSceneNames.empty()) {
        GamePause::ChangeScene(Object().GetWorld(), defaultSceneName);
        return;
    }
    // A template set in the scene wins over the default box.
    const TemplateRef chosen = dialogueBoxObject ? dialogueBoxObject
                                                 : GetEngine().Assets().Load<Template>(DialogueTrigger::DEFAULT_BOX);
    SceneObject* made = chosen ? chosen->Instantiate(GetEngine(), LockedDialogue::PanelParent(*this)) : nullptr;
    DialogueBox* box = made ? made->GetComponent<DialogueBox>() : nullptr;
    if (!box) return StartTraining(); // nothing to talk through: never leave the player stuck
    // Kept only once the box is known to exist; on the early return above, StartTraining finds no
    // box to close and goes straight to the scene.
    dialogueBox = box;
    if (Image* panel = box->panel.Get()) panel->SetColor({0, 0, 0, PANEL_ALPHA});

    const TestData* tests = FindLasting<TestData>(Object().GetWorld(), Lasting::GAME_DATA);
    const Test* first = tests ? tests->GetTest(trainingSceneNames.front()) : nullptr;
    // The callbacks run later, when the player answers, so they hold a Ref and check it instead of
    // capturing this.
    const Ref<PlayButton> self(this);
    // Only the first training test decides between the two talks. If the save, the test data or
    // the test itself is not found, the player counts as new and gets the introduction.
    if (first && save && save->CheckTestComplete(*first)) {
        box->SetupText(Characters::X, WelcomeBackLine());
        box->SetupButtons(
            "Start Over",
            [self] {
                if (PlayButton* p = self.Get()) p->StartTraining();
            },
            "Continue",
            [self] {
                if (PlayButton* p = self.Get()) p->ContinueTraining();
            });
    } else {
        DialogueSequence::Create(
            *box, Characters::X, IntroductionLines(),
            [self] {
                if (PlayButton* p = self.Get()) p->XTalked();
            },
            "menuOpen");
    }
    box->OpenMenu();
}

// Reuses the box that Clicked made, giving it a new speaker and new lines. If the box is gone by
// now, the second talk is skipped and training starts at once.
void PlayButton::XTalked() {
    DialogueBox* box = dialogueBox.Get();
    if (!box) return StartTraining();
    box->OpenMenu();
    const Ref<PlayButton> self(this);
    DialogueSequence::Create(
        *box, Characters::Z, TrainingLines(),
        [self] {
            if (PlayButton* p = self.Get()) p->StartTraining();
        },
        "menuClose");
}

// Reached from "Start Over", from the end of the second talk, and from Clicked when no box could
// be made. It clears no completion record; it only goes to the first scene.
void PlayButton::StartTraining() {
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu();
    if (!trainingSceneNames.empty()) GotoScene(trainingSceneNames.front());
}

void PlayButton::ContinueTraining() {
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu();
    if (trainingSceneNames.empty()) return;
    const World& world = Object().GetWorld();
    const SaveData* save = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    const TestData* tests = FindLasting<TestData>(world, Lasting::GAME_DATA);
    std::size_t complete = 0;
    // A scene without a known test counts as not complete. Without a save or test data the count
    // stays 0, and the player starts at the first scene.
    for (const std::string& name : trainingSceneNames) {
        const Test* test = tests ? tests->GetTest(name) : nullptr;
        if (test && save && save->CheckTestComplete(*test)) ++complete;
    }
    GotoScene(trainingSceneNames[ContinueIndex(complete, trainingSceneNames.size())]);
}

void PlayButton::GotoScene(const std::string& sceneName) {
    World& world = Object().GetWorld();
    // Written before the scene change so that the values are in place when the next scene starts.
    // A scene name with no test sets currentTest to null rather than leaving the previous test
    // there.
    if (auto* temp = FindLasting<TempData>(world, Lasting::GAME_DATA)) {
        const auto* tests = FindLasting<TestData>(world, Lasting::GAME_DATA);
        temp->currentTest = tests ? tests->GetTest(sceneName) : nullptr;
        temp->parentScene = defaultSceneName;
    }
    GamePause::ChangeScene(world, sceneName);
}

} // namespace vx
