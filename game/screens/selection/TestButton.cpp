/*
 * Takes one test's button from creation to the change of scene. Awake looks up the test of a
 * button placed by hand, while a made one gets its test through SetTest, which has to happen
 * before Start. Start hooks up the press and lets ShowProgress settle the flags locked, available
 * and variant from the unlock and save data. Clicked reads those flags to choose between a buzz, a
 * spoken line, the variant question and starting the test. The line and the question each use a
 * dialogue box made on first need, and both pause the game.
 */
#include "game/screens/selection/TestButton.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/progress/Characters.h"
#include "game/progress/DialogueCodec.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/progress/UnlockData.h"
#include "game/screens/buttons/GamePause.h"
#include "game/screens/selection/SelectTestCanvas.h"
#include "game/services/SoundManager.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/panels/AlertIcon.h"

namespace vx {

VX_REGISTER_COMPONENT(TestButton)

void TestButton::Describe(TypeBuilder<TestButton>& t) {
    t.Field("dialogueBoxObject", &TestButton::dialogueBoxObject)
        .Field("flickerPanel", &TestButton::flickerPanel)
        .Field("lockIcon", &TestButton::lockIcon)
        .Field("completeIcon", &TestButton::completeIcon)
        .Field("variantImage", &TestButton::variantImage)
        .Field("unavailableIcon", &TestButton::unavailableIcon)
        .Field("testDifficulty", &TestButton::testDifficulty)
        .Field("testNumber", &TestButton::testNumber)
        .Field("overrideIndex", &TestButton::overrideIndex)
        .Field("unavailableSpeakers", &TestButton::unavailableSpeakers)
        .Field("unavailableLines", &TestButton::unavailableLines)
        .Field("text", &TestButton::text);
    t.Method("Clicked", &TestButton::Clicked)
        .Method("PlayBase", &TestButton::PlayBase)
        .Method("PlayVariant", &TestButton::PlayVariant)
        .Method("CheckOptions", &TestButton::CheckOptions)
        .Method("CloseDialogue", &TestButton::CloseDialogue);
}

namespace {
// An image that was not assigned is skipped, so a button can leave out icons it has no use for.
void Show(const Ref<Image>& image, bool shown) {
    if (Image* i = image.Get()) i->Object().SetActive(shown);
}

/// Who speaks for a test: the character whose trust it earns; Z after the experiment for the last mode.
std::string Voice(const Test& test) {
    return test.trustReward.empty() ? std::string(Characters::Z_SPARKED) : test.trustReward;
}
} // namespace

// Without a difficulty, or without a canvas among the parents to name mode and zone, test stays as
// it is. A button made by a group relies on this: its test comes from SetTest instead.
void TestButton::Awake() {
    if (overrideIndex >= 0) Object().SetSiblingIndex(overrideIndex);
    button = GetComponent<Button>();
    canvas = Object().GetComponentInParent<SelectTestCanvas>(true);
    if (!testDifficulty.empty() && canvas)
        if (const auto* catalogue = FindLasting<TestData>(Object().GetWorld(), Lasting::GAME_DATA))
            test = catalogue->GetTest(canvas->mode, canvas->zone, testDifficulty, testNumber);
}

void TestButton::SetTest(const Test& t) {
    SetTest(t, t.number);
}

// Keeps a pointer to the test, not a copy, so the test must outlive the button. Only the label's
// number is overridden: with test 2 and overrideNumber 1 the button reads "1" but still plays test
// 2.
void TestButton::SetTest(const Test& t, int overrideNumber) {
    test = &t;
    testNumber = overrideNumber;
    testDifficulty = t.difficulty;
}

// A button that has no test by now gets no listener, label or marks, and nothing here tries again
// later; the flicker depends on the zone alone.
void TestButton::Start() {
    if (test) {
        if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
        if (!text) text = Object().GetComponentInChildren<Text>(true);
        if (Text* label = text.Get()) label->SetText(std::to_string(testNumber));
        alertIcon = Object().GetComponentInChildren<AlertIcon>(true);
        ShowProgress();
    }
    if (canvas && canvas->zone == "Unstable") FlickerRoutine::Register(*this);
}

// Goes from the strongest state to the weakest and returns at the first that settles the matter,
// so a locked test shows the lock even when its level is also unavailable. Needs test to be set,
// which Start checks.
void TestButton::ShowProgress() {
    World& world = Object().GetWorld();
    const auto* unlocks = FindLasting<UnlockData>(world, Lasting::GAME_DATA);
    const auto* save = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    const auto* catalogue = FindLasting<TestData>(world, Lasting::GAME_DATA);
    // Missing unlock data counts as locked. The return below therefore also guarantees that
    // unlocks is not null where the variant is checked further down.
    locked = !unlocks || !unlocks->CheckUnlocked(*test);
    if (locked) {
        if (Text* label = text.Get()) label->Object().SetActive(false);
        Show(lockIcon, true);
        return;
    }
    available = LevelSceneSource::SceneAvailable(GetEngine(), test->Name());
    if (!available) return ShowUnavailable();
    const auto showAlert = [&](const Test& t) {
        if (AlertIcon* alert = alertIcon.Get(); alert && save && save->CheckTestNew(t))
            alert->Object().SetActive(true);
    };
    // An unfinished test ends here, with the alert if it is new and no mark at all if it was
    // entered before. Without save data the test counts as unfinished and showAlert does nothing.
    if (!save || !save->CheckTestComplete(*test)) return showAlert(*test);
    testVariant = catalogue ? catalogue->GetTestVariant(*test) : nullptr;
    // A variant whose level is not in the game yet is not offered: the test plays as it is.
    if (testVariant && unlocks->CheckUnlocked(*testVariant) &&
        LevelSceneSource::SceneAvailable(GetEngine(), testVariant->Name())) {
        // From here a press asks instead of starting the test. An open but unfinished variant
        // returns before the complete icon, so that icon means both are done when a variant is on
        // offer, and the original alone when none is.
        Show(variantImage, true);
        variant = true;
        if (!save->CheckTestComplete(*testVariant)) return showAlert(*testVariant);
    }
    Show(completeIcon, true);
}

void TestButton::ShowUnavailable() {
    Show(unavailableIcon, true);
    // Fades the number relative to its own alpha, so 1.0 becomes 0.45. A second call would fade it
    // again, to about 0.2; ShowProgress makes the one call, from Start.
    if (Text* label = text.Get()) { Color c = label->GetColor(); c.a *= 0.45f; label->SetColor(c); };
}

// The order of the checks matters: ShowProgress returns early for a locked test and leaves
// available at its default of true, so locked has to be asked first. The test for null covers
// calls that do not come through the listener, which is added only when there is a test.
void TestButton::Clicked() {
    auto* sounds = FindLasting<SoundManager>(Object().GetWorld(), Lasting::SOUND_MANAGER);
    if (locked || !test) {
        if (sounds) sounds->PlayMenuSound(std::string_view("menuInvalid"));
        return;
    }
    if (!available) return SayUnavailable();
    if (variant) return OfferChoice();
    if (sounds) sounds->PlayMenuSound(std::string_view("menuSelect"));
    PlayTest(test);
}

// Returns the box made earlier if there is one, else makes it under the nearest Canvas, or under
// the button itself when there is none. The choice and the unavailable line never compete for the
// box, because ShowProgress returns before setting variant when the level is missing. Null means
// no box could be made, and callers must handle it.
DialogueBox* TestButton::MakeBox() {
    if (DialogueBox* box = dialogueBox.Get()) return box;
    if (!dialogueBoxObject) dialogueBoxObject = GetEngine().Assets().Load<Template>("prefabs/story/DialogueBox");
    SceneObject* parent = &Object();
    if (auto* c = Object().GetComponentInParent<Canvas>(true)) parent = &c->Object();
    SceneObject* made = dialogueBoxObject ? dialogueBoxObject->Instantiate(GetEngine(), parent) : nullptr;
    dialogueBox = made ? made->GetComponent<DialogueBox>() : nullptr;
    return dialogueBox.Get();
}

void TestButton::OfferChoice() {
    // Has to be read before MakeBox, which fills dialogueBox; afterwards a new box could not be
    // told from a reused one. The text and the two buttons are set up only once.
    const bool first = !dialogueBox;
    DialogueBox* box = MakeBox();
    if (!box) return PlayTest(test); // no box to ask in: the original, as a plain press would
    if (first) {
        box->SetupText(std::string(Characters::S), Dialogue{VARIANT_QUESTION, Dialogue::DEFAULT});
        // The callbacks hold a Ref and test it before use rather than capturing a bare this, since
        // the box hangs under the canvas and is not part of the button.
        const Ref<TestButton> self(this);
        box->SetupButtons(
            "Variant", [self] { if (self) self->PlayVariant(); }, "Original",
            [self] { if (self) self->PlayBase(); });
    }
    auto* sounds = FindLasting<SoundManager>(Object().GetWorld(), Lasting::SOUND_MANAGER);
    GamePause::Pause(GetEngine(), sounds);
    if (sounds) sounds->PlayMenuSound(std::string_view("menuOpen"));
    box->Object().SetActive(true);
    box->OpenMenu();
}

// Speakers and lines are paired by index and only the common length counts: three speakers with
// two lines give two pairs. If no speaker matches, chosen stays 0 and the first pair is used. The
// result points into unavailableLines, so it holds only while that list is unchanged; on null,
// speaker is left untouched.
const Dialogue* TestButton::UnavailableLine(std::string& speaker) const {
    const std::size_t count = std::min(unavailableSpeakers.size(), unavailableLines.size());
    if (count == 0) return nullptr;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (unavailableSpeakers[i] == Voice(*test)) {
            chosen = i;
            break;
        }
    speaker = unavailableSpeakers[chosen];
    return &unavailableLines[chosen];
}

void TestButton::SayUnavailable() {
    auto* sounds = FindLasting<SoundManager>(Object().GetWorld(), Lasting::SOUND_MANAGER);
    if (sounds) sounds->PlayMenuSound(std::string_view("menuInvalid"));
    std::string speaker;
    const Dialogue* line = UnavailableLine(speaker);
    DialogueBox* box = line ? MakeBox() : nullptr;
    // Leaves before the pause: with no line or no box there would be no OK button to resume the
    // game, so the press ends with the buzz alone.
    if (!box) return;
    box->SetupText(speaker, *line);
    const Ref<TestButton> self(this);
    box->SetupButton("OK", [self] { if (self) self->CloseDialogue(); }, "menuClose");
    GamePause::Pause(GetEngine(), sounds);
    box->Object().SetActive(true);
    box->OpenMenu();
}

// Resumes the game even if the box is gone, so that the pause cannot outlast it.
void TestButton::CloseDialogue() {
    if (DialogueBox* box = dialogueBox.Get()) box->CloseMenu();
    GamePause::Resume(GetEngine(), FindLasting<SoundManager>(Object().GetWorld(), Lasting::SOUND_MANAGER));
}

// Ignores null, which PlayVariant would pass if it were called on a button without a variant.
void TestButton::PlayTest(const Test* t) {
    if (!t) return;
    World& world = Object().GetWorld();
    if (auto* sounds = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER)) sounds->StopMusic();
    // Written before the change of scene, while the active scene is still this selection scene;
    // read later, the name could be that of the test's own scene. Without TempData the scene
    // changes all the same.
    if (auto* temp = FindLasting<TempData>(world, Lasting::GAME_DATA)) {
        temp->currentTest = t;
        temp->parentScene = GetEngine().Scenes().ActiveSceneName();
    }
    GamePause::ChangeScene(world, t->Name());
}

void TestButton::CheckOptions() {
    flicker.Restart(*this, flickerPanel);
}

} // namespace vx
