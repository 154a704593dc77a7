// The title's play button: the introduction on a first play, the welcome back
// to an unfinished training, and straight to the mode selection once it is done.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/controller/Level.h"
#include "game/progress/TempData.h"
#include "game/screens/title/PlayButton.h"
#include "game/screens/title/TitleMenu.h"
#include "tests/screens/selection/ModeScreens.h"

namespace vx::test {
namespace {

/// The title entered with the save prepared, its menu open and its play button on screen.
void TitleWith(ScreenRun& run, const std::function<void(SaveData&)>& prepare) {
    // The ASSERT macros need a function that returns void, so this helper reports through them
    // instead of returning a bool.
    ASSERT_TRUE(EnterWith(run, LevelSceneSource::TITLE_SCENE, prepare)) << ::testing::PrintToString(run.Log());
    ASSERT_GE(run.FramesUntil([&] {
        auto* menu = run.GetWorld().FindComponent<TitleMenu>();
        return menu && menu->IsOpen() && run.Control("PlayButton");
    }, 400), 0);
    run.Frames(2);
}

// A missing button and a button without a text both give "(no label)", so a comparison fails with
// a readable value instead of reading through null.
std::string Caption(const Ref<Button>& button) {
    const Text* label = button ? button->Object().GetComponentInChildren<Text>(true) : nullptr;
    return label ? label->GetText() : "(no label)";
}

// Valid only while the title scene is loaded, since the result of the search is dereferenced
// unchecked.
PlayButton& Play(ScreenRun& run) { return *run.GetWorld().FindComponent<PlayButton>(); }

/// The expression of the portrait shown, as an index into the speaker's faces.
int ShownExpression(const DialogueBox& box) {
    // Any speaker other than "X" is looked up among zFaces. A portrait found in neither place
    // gives -1, which matches no expected entry.
    const DialogueBox::Faces& faces = box.speaker == "X" ? box.xFaces : box.zFaces;
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i] == box.characterImage->GetSprite()) return static_cast<int>(i);
    return -1;
}

TEST(PlayButton, aFirstPlay_XIntroducesTheFacility_ZTheTraining_thenTheFirstTrainingTest) {
    ScreenRun run;
    TitleWith(run, nullptr);
    ASSERT_TRUE(run.Press("PlayButton"));
    const Ref<DialogueBox> box = Play(run).dialogueBox;
    ASSERT_TRUE(Open(box));
    const Color panel = box->panel->GetColor();
    EXPECT_TRUE(panel.r == 0 && panel.g == 0 && panel.b == 0);
    EXPECT_FLOAT_EQ(panel.a, 0.75f);
    EXPECT_FLOAT_EQ(TimeScale(run), 0); // the talk holds the title still

    std::vector<std::pair<std::string, int>> shown;
    // Nine lines are expected. If the talk ends sooner and the scene changes, the loop stops and
    // the shorter list fails the comparison below.
    for (int line = 0; line < 9 && run.Scene() == LevelSceneSource::TITLE_SCENE; ++line) {
        ASSERT_GE(run.FramesUntil([&] { return box && box->middleButton->IsInteractable(); }, 200), 0) << line;
        // Speaker and face are noted before the press, because the press moves the box on to its
        // next line.
        shown.emplace_back(box->speaker, ShownExpression(*box));
        ASSERT_TRUE(PressWhenReady(run, box->middleButton));
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"X", 0}, {"X", 1}, {"X", 4}, {"X", 3}, {"X", 3}, {"X", 0}, {"X", 1}, {"Z", 1}, {"Z", 0}};
    EXPECT_EQ(shown, expected);
    // The ninth press ends the talk; the change of scene then takes some frames of its own.
    ASSERT_GE(run.FramesUntil([&] { return run.Scene() == "Training__Basic_1"; }, 300), 0);
    const TempData* temp = run.GetWorld().FindComponent<TempData>();
    ASSERT_NE(temp->currentTest, nullptr);
    EXPECT_EQ(temp->currentTest->Name(), "Training__Basic_1");
    EXPECT_EQ(temp->parentScene, "ModeSelect"); // where the training tests return
}

TEST(PlayButton, continue_startsTheFirstTrainingTestNotYetComplete_orTheLastOnceAllAre) {
    struct Case {
        std::initializer_list<const char*> complete;
        const char* continues;
    };
    // Three complete tests lead to the fourth in both of the first two cases, even though the
    // second has a gap at Basic_3. With all five complete there is no sixth to go to, so the last
    // one is played again.
    const Case cases[] = {
        {{"Training__Basic_1", "Training__Basic_2", "Training__Basic_3"}, "Training__Basic_4"},
        {{"Training__Basic_1", "Training__Basic_2", "Training__Basic_4"}, "Training__Basic_4"}, // counted, not searched
        {{"Training__Basic_1", "Training__Basic_2", "Training__Basic_3", "Training__Basic_4", "Training__Basic_5"},
         "Training__Basic_5"},
    };
    for (const Case& c : cases) {
        ScreenRun run;
        // The save is prepared once the world exists, because marking tests complete needs its
        // TestData.
        TitleWith(run, [&](SaveData& save) { Complete(save, *run.GetWorld().FindComponent<TestData>(), c.complete); });
        ASSERT_TRUE(run.Press("PlayButton"));
        const Ref<DialogueBox> box = Play(run).dialogueBox;
        ASSERT_TRUE(Open(box));
        EXPECT_EQ(box->speaker, "X");
        EXPECT_EQ(Caption(box->leftButton), "Start Over");
        EXPECT_EQ(Caption(box->rightButton), "Continue");
        ASSERT_TRUE(PressWhenReady(run, box->rightButton));
        // Waiting for any other scene, not for the expected one, lets a wrong destination show up
        // by name in the next check instead of as a timeout.
        ASSERT_GE(run.FramesUntil([&] { return run.Scene() != LevelSceneSource::TITLE_SCENE; }, 300), 0);
        EXPECT_EQ(run.Scene(), c.continues);
        EXPECT_EQ(run.GetWorld().FindComponent<TempData>()->parentScene, "ModeSelect");
    }
}

TEST(PlayButton, startOver_beginsTheTrainingAgain_andADoneTrainingGoesToTheModeSelection) {
    struct Case {
        bool done;
        const char* leadsTo;
    };
    for (const Case& c : {Case{false, "Training__Basic_1"}, Case{true, "ModeSelect"}}) {
        ScreenRun run;
        // Both cases have the same two tests complete and differ only in the flag, so the flag
        // alone decides between the talk and the mode selection. With two tests done, Continue
        // would not lead to Basic_1, so arriving there is the work of Start Over.
        TitleWith(run, [&](SaveData& save) {
            Complete(save, *run.GetWorld().FindComponent<TestData>(), {"Training__Basic_1", "Training__Basic_2"});
            if (c.done) save.AddFlag("BasicTrainingDone");
        });
        ASSERT_TRUE(run.Press("PlayButton"));
        if (!c.done) ASSERT_TRUE(PressWhenReady(run, Play(run).dialogueBox->leftButton));
        else EXPECT_FALSE(Play(run).dialogueBox); // no talk at all
        // The wait serves both cases: after the answer to the talk, or straight after the press
        // when there is none.
        ASSERT_GE(run.FramesUntil([&] { return run.Scene() != LevelSceneSource::TITLE_SCENE; }, 300), 0);
        EXPECT_EQ(run.Scene(), c.leadsTo);
    }
}

} // namespace
} // namespace vx::test
