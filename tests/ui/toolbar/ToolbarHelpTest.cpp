#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/story/dialogue/DialogueBox.h"
#include "tests/ui/toolbar/ToolbarScene.h"

namespace vx::test {
namespace {

// Every test character has a prompt in their own words; X offers the
// experimental blueprint instead when the level has one.
TEST(ToolbarHelp, PromptLines_byCharacter) {
    EXPECT_EQ(HelpButton::PromptLine("Z", 0).expression, Dialogue::HAPPY);
    EXPECT_EQ(HelpButton::PromptLine("Q", 0).expression, Dialogue::AWKWARD);
    EXPECT_NE(HelpButton::PromptLine("X", 0).text, HelpButton::PromptLine("X", 1).text);
    EXPECT_EQ(HelpButton::PromptLine("S", 0).text.rfind("<color=red>", 0), 0u);
    const std::string s = HelpButton::PromptLine("S", 0).text;
    EXPECT_EQ(s.substr(s.size() - 8), "</color>");
    for (const char* c : {"Z", "X", "Q", "S", "Z!", "someone"}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(HelpButton::PromptLine(c, 0).text.empty());
    }
}

// A tap on help takes the focus and asks; "Yes" walks through the level's
// help lines and the last press gives the focus back. The prompt is made once
// and reopened on the next tap; a tap while out of focus is ignored.
TEST(ToolbarHelp, PromptThenHints_thenFocusBack) {
    ToolbarSceneOptions o;
    o.testCharacter = "Q";
    ToolbarScene s(o);
    HelpButton& help = *s.help;
    s.Tap(help.Object());
    ASSERT_TRUE(s.level->outOfFocus);
    DialogueBox* prompt = help.dialogueBox1.Get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Object().Parent(), s.level->canvas.Get());
    s.Driver().RunSeconds(0.6); // opened, past the button lock
    EXPECT_EQ(prompt->dialogueText->GetText(), HelpButton::PromptLine("Q", 0).text);
    s.Tap(prompt->leftButton->Object()); // "Yes"
    DialogueBox* hints = help.dialogueBox2.Get();
    ASSERT_NE(hints, nullptr);
    EXPECT_FALSE(prompt->Object().ActiveSelf());
    s.Driver().RunSeconds(0.6);
    EXPECT_EQ(hints->dialogueText->GetText(), "First hint.");
    s.Tap(hints->middleButton->Object());
    s.Driver().RunSeconds(0.6);
    EXPECT_EQ(hints->dialogueText->GetText(), "Second hint.");
    s.Tap(hints->middleButton->Object());
    EXPECT_FALSE(s.level->outOfFocus);
    s.Driver().RunSeconds(0.6);
    EXPECT_FALSE(hints->Object().ActiveSelf());

    s.Tap(help.Object());
    EXPECT_EQ(help.dialogueBox1.Get(), prompt);
    EXPECT_TRUE(s.level->outOfFocus);
    s.Tap(help.Object()); // out of focus: ignored, the prompt stays
    s.Driver().RunSeconds(0.6);
    s.Tap(prompt->rightButton->Object()); // "No"
    EXPECT_FALSE(s.level->outOfFocus);
}

} // namespace
} // namespace vx::test
