// The keyboard on a menu scene: Escape leaves by the back button unless a
// panel is open over the scene, and Enter answers an open dialogue.

#include <gtest/gtest.h>

#include "engine/platform/Keyboard.h"
#include "engine/ui/Text.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/screens/title/PlayButton.h"
#include "game/screens/title/TitleMenu.h"
#include "game/services/OptionsCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "tests/screens/selection/ModeScreens.h"
#include "tests/screens/selection/SelectionRun.h"

namespace vx::test {
namespace {

// The key is down for one frame and up for the next, so two calls in a row count as two presses.
// This function hides the type of the same name inside the namespace, which is why a declaration
// needs vx::Key, while Key::ESCAPE still finds the enum.
void Key(ScreenRun& run, vx::Key key) {
    run.Driver().Keys().Press(key);
    run.Frames(1);
    run.Driver().Keys().Release(key);
    run.Frames(1);
}

// A scene may hold several boxes, so one open box among them is enough.
bool DialogueOpen(ScreenRun& run) {
    for (DialogueBox* box : run.GetWorld().FindComponents<DialogueBox>())
        if (box->IsOpen()) return true;
    return false;
}

/// The title entered with the save prepared, its menu open and resting.
bool TitleMenuShown(ScreenRun& run, const std::function<void(SaveData&)>& prepare) {
    if (!EnterWith(run, LevelSceneSource::TITLE_SCENE, prepare)) return false;
    // FramesUntil gives the number of frames it ran, or a negative number once the limit of 400
    // has passed, so zero also counts as shown.
    const int waited = run.FramesUntil(
        [&] {
            const auto* menu = run.GetWorld().FindComponent<TitleMenu>();
            return menu && menu->IsOpen() && run.Control("PlayButton");
        },
        400);
    run.Frames(2);
    return waited >= 0;
}

TEST(MenuKeys, escapeGoesBack_unlessAPanelIsOpen_whichItClosesOrLeavesToItsButtons) {
    SelectionRun s;
    s.run.AddScene("XTests", R"({ "kind": "scene", "version": 1, "objects": [] })");
    // The path leads to no file, so pressing this test's button further down brings up a dialogue
    // instead of starting a level.
    LevelSceneSource::InstallFile(s.run.GetEngine(), "XTests_Primary_Easy_3", "/nonexistent/level.json");
    ASSERT_TRUE(s.Open("XTests_Primary", {{}, {}, {"HoverTraining"}})); // Z's hover prompt asked before
    OptionsCanvas* options = s.run.GetWorld().FindComponent<OptionsCanvas>();

    ASSERT_TRUE(s.run.Press("OptionsButton"));
    s.run.Frames(40);
    ASSERT_TRUE(options->IsOpen());
    Key(s.run, Key::ESCAPE);
    // The options get 40 frames to close before they are checked. The scene is checked as well,
    // because one press must not both close the panel and go back.
    s.run.Frames(40);
    EXPECT_FALSE(options->IsOpen()) << "Escape cancels the options";
    EXPECT_EQ(s.run.Scene(), "XTests_Primary");

    ASSERT_TRUE(s.run.Press("XTests_Primary_Easy_3")); // not built: a line to read
    s.run.Frames(40);
    ASSERT_TRUE(DialogueOpen(s.run));
    Key(s.run, Key::ESCAPE);
    s.run.Frames(10);
    EXPECT_TRUE(DialogueOpen(s.run)) << "Escape does not leave from under a dialogue";
    // The scene's name changes only late in a departure, so the transition is asked too: a
    // departure that had just begun would show here.
    EXPECT_FALSE(s.Transition()->Transitioning());
    Key(s.run, Key::ENTER);
    s.run.Frames(40);
    EXPECT_FALSE(DialogueOpen(s.run)) << "Enter presses its OK";

    // With the options and the dialogue both closed, the same key now leaves. This shows that the
    // open panels held it back before, not a missing back button.
    Key(s.run, Key::ESCAPE);
    EXPECT_TRUE(s.Settled("XTests")) << s.run.Scene();
}

TEST(MenuKeys, onTheTitle_enterAndSpaceAnswerTheIntroduction_escapeLeavesItOpen) {
    ScreenRun run;
    ASSERT_TRUE(TitleMenuShown(run, nullptr));
    ASSERT_TRUE(run.Press("PlayButton"));
    const Ref<DialogueBox> box = run.GetWorld().FindComponent<PlayButton>()->dialogueBox;
    // The box is asked whether it is open before its button is touched, and an answer counts only
    // once that button can be pressed.
    const auto lineShown = [&] { return Open(box) && box->middleButton->IsInteractable(); };
    ASSERT_GE(run.FramesUntil(lineShown, 200), 0);
    const std::string first = box->dialogueText->GetText();

    Key(run, Key::ESCAPE);
    run.Frames(20);
    EXPECT_TRUE(Open(box)) << "nothing to go back to: Escape changes nothing";
    EXPECT_EQ(box->dialogueText->GetText(), first);

    for (const vx::Key key : {Key::ENTER, Key::SPACE}) {
        // The text is read anew for each key, so Space is compared with the line that Enter
        // brought up, not with the first one.
        const std::string before = box->dialogueText->GetText();
        Key(run, key);
        ASSERT_GE(run.FramesUntil(lineShown, 200), 0);
        EXPECT_NE(box->dialogueText->GetText(), before) << "the key shows the next line";
    }
    EXPECT_EQ(run.Scene(), LevelSceneSource::TITLE_SCENE);
}

TEST(MenuKeys, onTheTitle_escapeKeepsTheProgress_closingTheEraseConfirmation) {
    ScreenRun run;
    // One level record makes the erase button usable; with an empty save it cannot be pressed. The
    // same record is counted at the end to show that nothing was erased.
    ASSERT_TRUE(TitleMenuShown(run, [](SaveData& save) { save.InitLevel("Training__Basic_1"); }));
    Key(run, Key::ESCAPE); // nothing to go back to
    EXPECT_EQ(run.Scene(), LevelSceneSource::TITLE_SCENE);

    ASSERT_TRUE(run.Press("EraseButton"));
    ASSERT_NE(run.Control("ErasePanel"), nullptr);
    for (const vx::Key key : {Key::ENTER, Key::SPACE}) {
        Key(run, key);
        EXPECT_NE(run.Control("ErasePanel"), nullptr) << "no key confirms an erase";
    }
    Key(run, Key::ESCAPE);
    EXPECT_EQ(run.Control("ErasePanel"), nullptr);
    EXPECT_EQ(run.Save()->levels.size(), 1u);
    // The open panel stops game time, so a scale of 1 shows that Escape also set the title going
    // again.
    EXPECT_FLOAT_EQ(run.GetEngine().GetTime().TimeScale(), 1);
}

// Every cutscene that talks can be read through on a keyboard: the first line
// shown gives way to the next (or closes) on Enter, as a tap on its button does.
TEST(MenuKeys, inEveryCutscene_enterAnswersTheFirstLine) {
    const struct {
        const char* scene;
        const char* flag; // what lets the cutscene play, or nullptr
    } cases[] = {
        {"SInfuseCutscene", "SExperimentReady"},
        {"ZSparkCutscene", "ZExperimentAgreed"},
        {"ZLabCutscene", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ScreenRun run;
        ASSERT_TRUE(EnterWith(run, c.scene, [&](SaveData& save) {
            if (c.flag) save.AddFlag(c.flag);
        }));
        // Filled in by the lambda below when it finds a line, so it may be read only after the
        // wait has succeeded. It keeps pointing at that same box, even if another one opens later.
        DialogueBox* shown = nullptr;
        const auto lineShown = [&] {
            for (DialogueBox* box : run.GetWorld().FindComponents<DialogueBox>())
                if (box->IsOpen() && box->middleButton && box->middleButton->IsInteractable()) {
                    shown = box;
                    return true;
                }
            return false;
        };
        // The limit is 2400 frames, since a cutscene may play for a long while before someone
        // speaks.
        ASSERT_GE(run.FramesUntil(lineShown, 60 * 40), 0) << "no line to answer";
        const std::string first = shown->dialogueText->GetText();
        Key(run, Key::ENTER);
        run.Frames(30);
        // Closing counts as an answer because a talk may have a single line. A box still open must
        // show another text.
        EXPECT_TRUE(!shown->IsOpen() || shown->dialogueText->GetText() != first) << "Enter left \"" << first << "\"";
    }
}

} // namespace
} // namespace vx::test
