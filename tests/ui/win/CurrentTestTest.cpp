// The test being played is always the one whose scene is on screen, whichever
// way the player got there: the win screen's next test follows from it.

#include <gtest/gtest.h>

#include "engine/platform/Keyboard.h"
#include "game/progress/TestData.h"
#include "game/screens/title/PlayButton.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/ui/menu/ExitTestButton.h"
#include "game/ui/menu/MenuCanvas.h"
#include "game/ui/win/WinCanvas.h"
#include "tests/support/GameRun.h"

namespace vx::test {
namespace {

class CurrentTestTest : public ::testing::Test {
protected:
    GameRun game;

    /// Leaves the test through its menu: Escape, then the gear's exit-test button.
    void LeaveThroughTheMenu() {
        const std::string scene = game.Scene();
        game.Press(Key::ESCAPE);
        ASSERT_TRUE(game.Tap(&game.Find<ExitTestButton>()->Object()));
        // A test started from the command line returns to the title, whose play
        // button starts a training test as a test button would (with the basic
        // training done, the player would pick it on the mode selection instead).
        ASSERT_TRUE(game.RunUntil([&] {
            return game.Scene() == "Title" && game.Find<PlayButton>() && !game.Find<TransitionCanvas>()->Transitioning();
        }));
        game.Find<PlayButton>()->GotoScene("Training__Basic_1");
        ASSERT_TRUE(game.SettleAfter("Title"));
    }
    /// Waits for the level to win by itself, presses on through the win lines
    /// and returns the win screen with its buttons shown.
    WinCanvas* WinAndReadTheLines() {
        WinCanvas* win = game.Find<WinCanvas>();
        EXPECT_TRUE(win && game.RunUntil([&] { return win->dialogueBox || win->ButtonsShown(); }, 30));
        while (win && !win->ButtonsShown() && !::testing::Test::HasFailure()) {
            DialogueBox* box = win->dialogueBox.Get();
            EXPECT_TRUE(box && game.Tap(&box->middleButton->Object()));
            game.RunUntil([&] { return win->ButtonsShown() || (box && box->middleButton->IsInteractable()); });
        }
        // The box closes before the buttons under it take touches.
        EXPECT_TRUE(game.RunUntil([&] { return !win->dialogueBox || !win->dialogueBox->Object().ActiveSelf(); }));
        return win;
    }
    void Next(WinCanvas* win) {
        ASSERT_TRUE(win && win->nextButton) << "the win screen offers no next test";
        const std::string scene = game.Scene();
        ASSERT_TRUE(game.Tap(win->nextButton.Get()));
        ASSERT_TRUE(game.SettleAfter(scene));
    }
};

// Training 5 is the last of its group; left through its menu, back in Training 1
// (the scene it was started from), a win must offer Training 2 next.
TEST_F(CurrentTestTest, LeaveTheLastTestOfAGroup_winTheFirst_nextTestIsOffered) {
    ASSERT_TRUE(game.Start("Training__Basic_1"));
    game.Find<SaveData>()->AddFlag("BasicTrainingDone"); // the exit-test button is open
    // Training 5 chosen as a test button chooses it.
    TempData* temp = game.Find<TempData>();
    temp->currentTest = game.Find<TestData>()->GetTest("Training__Basic_5");
    game.Find<TransitionCanvas>()->SceneTransition("Training__Basic_5");
    ASSERT_TRUE(game.SettleAfter("Training__Basic_1"));
    ASSERT_EQ(game.Scene(), "Training__Basic_5");
    LeaveThroughTheMenu();
    ASSERT_EQ(game.Scene(), "Training__Basic_1");
    ASSERT_NE(game.CurrentTest(), nullptr);
    EXPECT_EQ(game.CurrentTest()->Name(), "Training__Basic_1");
    WinCanvas* win = WinAndReadTheLines();
    Next(win);
    EXPECT_EQ(game.Scene(), "Training__Basic_2");
}

// Won, next, left through the menu: Training 1 again, whose next is Training 2, not 3.
TEST_F(CurrentTestTest, NextThenLeaveThroughTheMenu_winTheFirstAgain_nextIsTheSecondTest) {
    ASSERT_TRUE(game.Start("Training__Basic_1"));
    game.Find<SaveData>()->AddFlag("BasicTrainingDone");
    Next(WinAndReadTheLines());
    ASSERT_EQ(game.Scene(), "Training__Basic_2");
    LeaveThroughTheMenu();
    ASSERT_EQ(game.Scene(), "Training__Basic_1");
    Next(WinAndReadTheLines());
    EXPECT_EQ(game.Scene(), "Training__Basic_2");
    ASSERT_NE(game.CurrentTest(), nullptr);
    EXPECT_EQ(game.CurrentTest()->Name(), "Training__Basic_2");
}

} // namespace
} // namespace vx::test
