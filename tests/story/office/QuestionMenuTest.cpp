/*
 * Opens X's question menu through taps in the office and checks its two levels: the category
 * buttons, and the question buttons behind a chosen category. Both tests begin with OpenMenu and
 * read the menu's own button lists. Answers go straight into the save, so UpdateAlerts has to
 * follow before alerts and colours are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/office/QuestionMenu.h"
#include "tests/story/office/OfficeFixture.h"

namespace vx::test {
namespace {

// X's question menu in the office, on a fresh save: X answers nothing about
// help or introductions, and X's frivolous and special questions are all still
// locked (the first opens at security 8).
class QuestionMenuTest : public OfficeFixture {
protected:
    QuestionMenu& OpenMenu() {
        Visit();
        EXPECT_TRUE(Tap("X") && Tap("Left"));
        return *Figure("X")->questionMenu;
    }
    // Matches by address, not by number, so Q must hand out the very object the menu points to.
    // Entries of locked questions hold a null question; nullptr therefore means that no button
    // carries q.
    static QuestionButton* EntryFor(QuestionMenu& menu, const Question& q) {
        for (const Ref<QuestionButton>& e : menu.questionButtons)
            if (e && e->question == &q) return e.Get();
        return nullptr;
    }
};

TEST_F(QuestionMenuTest, Categories_onlyWhereTheCharacterAnswers_aFullyLockedOneIsAGreyedQuestionMark) {
    QuestionMenu& menu = OpenMenu();
    std::vector<std::string> captions;
    std::vector<bool> pressable;
    for (const Ref<QuestionButton>& e : menu.categoryButtons) {
        captions.push_back(e->Caption());
        pressable.push_back(e->button->Interactable());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"About this facility...", "About you...", "???", "???"}));
    EXPECT_EQ(pressable, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(menu.cancelButton->Caption(), "Never mind");
    EXPECT_FALSE(menu.backButton->Object().ActiveSelf());

    // Inside a category the way out changes: the cancel button gives place to the back button,
    // which leads to the categories again.
    ASSERT_TRUE(Tap("CategoryPersonal"));
    EXPECT_FALSE(menu.cancelButton->Object().ActiveSelf());
    EXPECT_TRUE(menu.backButton->Object().ActiveSelf());
    for (const Ref<QuestionButton>& e : menu.questionButtons) {
        const bool listed = e->Object().ActiveSelf();
        if (e->question) {
            EXPECT_EQ(listed, e->question->category == Question::PERSONAL) << e->Caption();
        } else {
            EXPECT_FALSE(listed) << "a locked question is never listed";
        }
    }
    EXPECT_EQ(EntryFor(menu, Q(11)), nullptr) << "X's former name is locked: no question entry";
    ASSERT_TRUE(Tap("AnotherTopic"));
    EXPECT_TRUE(menu.categoryButtons.front()->Object().ActiveSelf());
}

TEST_F(QuestionMenuTest,
       AnEntry_alertsUntilAsked_andACategoryTurnsGreenOnlyWhenAllItsOpenQuestionsAreAnswered) {
    QuestionMenu& menu = OpenMenu();
    QuestionButton& vornex = *menu.categoryButtons.front();
    QuestionButton& first = *EntryFor(menu, Q(1));
    EXPECT_TRUE(first.AlertShown());
    EXPECT_EQ(first.CaptionColour(), first.defaultTextColour) << "new: the alert in the default colour";
    EXPECT_TRUE(vornex.AlertShown());

    // Asked through the save rather than by tapping, so the menu still shows the old state until
    // it is refreshed.
    Save().AskQuestion(Q(1), "X");
    Save().AskQuestion(Q(2), "X");
    menu.UpdateAlerts();
    EXPECT_FALSE(first.AlertShown());
    EXPECT_EQ(first.CaptionColour(), QuestionButton::ANSWERED_COLOUR);
    // Two of the three open questions are answered; one left over is enough to keep the category's
    // alert and default colour.
    EXPECT_TRUE(vornex.AlertShown()) << "question 3 is still open";
    EXPECT_EQ(vornex.CaptionColour(), vornex.defaultTextColour);

    Save().AskQuestion(Q(3), "X"); // 4 and 5 are still locked: they do not count
    menu.UpdateAlerts();
    EXPECT_FALSE(vornex.AlertShown());
    EXPECT_EQ(vornex.CaptionColour(), QuestionButton::ANSWERED_COLOUR);
}

} // namespace
} // namespace vx::test
