// The keys of the desktop answer the panels over a level as their buttons do:
// Escape backs out of the options panel, then out of the menu; Enter and Space
// press an open dialogue's only button or the one on the right, and on the
// win screen the next test.

#include <gtest/gtest.h>

#include "engine/platform/Keyboard.h"
#include "engine/ui/Selectable.h"
#include "game/services/OptionsCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/ui/menu/MenuCanvas.h"
#include "game/ui/menu/TestOptionsButton.h"
#include "game/ui/toolbar/HelpButton.h"
#include "game/ui/win/WinCanvas.h"
#include "tests/support/GameRun.h"

namespace vx::test {
namespace {

// GoogleTest builds a new fixture for each test, so no key press or open panel carries over from
// one test to another.
class PanelKeysTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the lookups below run only once
    // the level has started.
    void SetUp() override { ASSERT_TRUE(game.Start("Training__Basic_1")); }
    bool MenuOpen() { return game.Find<MenuCanvas>()->Object().ActiveSelf(); }
    bool OptionsOpen() { return game.Find<OptionsCanvas>()->IsOpen(); }
    Level& TheLevel() { return *game.Find<Level>(); }
    GameRun game;
};

TEST_F(PanelKeysTest, Escape_opensTheMenu_thenBacksOutOfOptions_thenOutOfTheMenu) {
    game.Press(Key::ESCAPE);
    ASSERT_TRUE(game.RunUntil([&] { return MenuOpen(); }, 2));
    ASSERT_TRUE(game.Tap(&game.Find<TestOptionsButton>()->Object()));
    ASSERT_TRUE(game.RunUntil([&] { return OptionsOpen(); }, 5));
    // Escape stands for Cancel, so the press waits until that button takes input. The result is
    // not asserted; the check after the press decides.
    game.RunUntil([&] { return game.Find<OptionsCanvas>()->cancelButton->IsInteractable(); }, 2);
    game.Press(Key::ESCAPE);
    EXPECT_TRUE(game.RunUntil([&] { return !OptionsOpen(); }, 5)) << "Escape is the options panel's Cancel";
    EXPECT_TRUE(MenuOpen()) << "the menu below stays";
    game.Driver().Frames(30);
    game.Press(Key::ESCAPE);
    EXPECT_TRUE(game.RunUntil([&] { return !MenuOpen(); }, 5)) << "Escape is the menu's Back";
    EXPECT_FALSE(TheLevel().OutOfFocus());
}

TEST_F(PanelKeysTest, EnterOrSpace_inTheHelpPrompt_pressTheRightButton_andDoNotPause) {
    // Both keys run in one level, so the first pass must leave the prompt closed for H to open it
    // again.
    for (const Key key : {Key::ENTER, Key::SPACE}) {
        SCOPED_TRACE(key == Key::ENTER ? "Enter" : "Space");
        game.Press(Key::H);
        HelpButton* help = game.Find<HelpButton>();
        // The null test comes first because the box may not exist until H has been handled.
        ASSERT_TRUE(game.RunUntil([&] { return help->dialogueBox1 && help->dialogueBox1->rightButton->IsInteractable(); }, 5));
        game.Press(key);
        EXPECT_TRUE(game.RunUntil([&] { return !TheLevel().OutOfFocus(); }, 5)) << "the right button (\"No\") closed it";
        // Checked after each key, a box that is still null means neither pass has reached the
        // hints.
        EXPECT_FALSE(help->dialogueBox2) << "not the hints of the left button";
        // Space is also the pause key, so a few frames pass to let a wrongly triggered pause show
        // in the time scale.
        game.Driver().Frames(5);
        EXPECT_EQ(game.GetEngine().GetTime().TimeScale(), 1.0f) << "the key answered the prompt, it did not pause";
    }
}

TEST_F(PanelKeysTest, Enter_throughTheWinLines_thenTheNextTest) {
    WinCanvas* win = game.Find<WinCanvas>();
    ASSERT_TRUE(game.RunUntil([&] { return win->dialogueBox.Get() != nullptr; }, 30));
    // The cap of 20 turns keeps a dialogue that never ends from looping forever; the assertion
    // after the loop then fails.
    for (int i = 0; i < 20 && !win->ButtonsShown(); ++i) {
        game.RunUntil([&] { return win->ButtonsShown() || win->dialogueBox->middleButton->IsInteractable(); }, 5);
        game.Press(Key::ENTER);
    }
    ASSERT_TRUE(win->ButtonsShown());
    // Enter also answers an open dialogue, so the box must be gone and the next button ready
    // before the last press.
    game.RunUntil([&] { return !win->dialogueBox->Object().ActiveSelf(); }, 5);
    game.RunUntil([&] { return win->nextButton && win->nextButton->GetComponent<Selectable>()->IsInteractable(); }, 5);
    game.Press(Key::ENTER);
    EXPECT_TRUE(game.SettleAfter("Training__Basic_1"));
    EXPECT_EQ(game.Scene(), "Training__Basic_2");
}

} // namespace
} // namespace vx::test
