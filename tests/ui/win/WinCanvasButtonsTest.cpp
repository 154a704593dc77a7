/*
 * Checks which buttons the win screen offers, where they lead and which unlock messages it speaks.
 * A test enters a level scene, wins it through the fixture's Win() or the level's own exit, reads
 * the lines, then taps a button and looks at the overlay, the recorded sounds and the save.
 * Enter() must come first because it sets level and win for the scene just loaded. Flags and
 * earlier completions go into the save before the step that depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/ui/menu/FailResetButton.h"
#include "game/ui/win/SecurityText.h"
#include "tests/ui/win/WinCanvasFixture.h"

namespace vx::test {
namespace {

using WinButtonsTest = WinCanvasFixture;

TEST_F(WinButtonsTest, NextButton_onlyWhereTheGroupHasATestWithTheNextNumber_andNeverInAVariant) {
    struct Case {
        const char* test;
        bool next;
    };
    // Easy_5 and Basic_5 close their groups. Easy_2_Variant gets no button although an Easy_3
    // exists, so the number alone does not decide it.
    const Case cases[] = {{"XTests_Primary_Easy_1", true},          {"XTests_Primary_Easy_5", false},
                          {"XTests_Primary_Easy_2_Variant", false}, {"Training__Basic_4", true},
                          {"Training__Basic_5", false},             {"QTests_Secret_60_2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        Enter(c.test);
        Win();
        driver->Frame(); // a button that removed itself is gone at the end of the frame
        // The reference turns empty once the button's object is destroyed, so its truth value
        // tells whether the button still exists.
        EXPECT_EQ(static_cast<bool>(win->nextButton), c.next);
        if (win->nextButton) {
            EXPECT_FALSE(win->nextButton->ActiveSelf()) << "hidden until the dialogue ends";
        }
    }
}

TEST_F(WinButtonsTest, NextButton_notOfferedWhenTheNextTestsLevelIsNotBuilt) {
    // Easy_3 does have a following test in its group, so the missing level file is the only reason
    // left for the button to go. It is installed before the win, when the screen makes its choice.
    LevelSceneSource::InstallFile(driver->GetEngine(), "XTests_Primary_Easy_4", "/nonexistent/level.json");
    Enter("XTests_Primary_Easy_3");
    Win();
    driver->Frame();
    EXPECT_FALSE(win->nextButton) << "its scene could not load";
    // The exit button is still there on a fresh save at this point; the next test finds it gone
    // once the buttons have been shown.
    ASSERT_TRUE(win->exitButton);
}

// Win() is not called here, so the completion checked at the end has to be recorded by the level
// itself.
TEST_F(WinButtonsTest, FreshSave_winThroughTheLevel_thenTouchingNext_loadsTheNextTest_andThereIsNoExit) {
    Enter("Training__Basic_1");
    level->DoExit(); // no exits left waiting: the level's own win sequence
    ReadWinLines();
    // ReadWinLines() also stops at a first unlock message, so this makes sure the dialogue really
    // ran to its end.
    ASSERT_TRUE(win->ButtonsShown());
    driver->Frame();
    EXPECT_FALSE(win->exitButton) << "basic training is not done";
    const Ref<Button> next = win->nextButton->GetComponent<Button>();
    Tap(next);
    EXPECT_EQ(sounds->Count("menu", "menuSelect"), 1);
    EXPECT_TRUE(overlay->Transitioning());
    EXPECT_EQ(overlay->scene, "Training__Basic_2");
    // The current test moves on with the click, while the overlay is still in transition; the
    // completed test is therefore looked up by name below.
    ASSERT_NE(temp->currentTest, nullptr);
    EXPECT_EQ(temp->currentTest->Name(), "Training__Basic_2");
    EXPECT_TRUE(save->GetLevel("Training__Basic_1")->Complete());
}

TEST_F(WinButtonsTest, BasicTrainingDone_exitIsShown_touchingIt_returnsToTheParentScene) {
    save->AddFlag("BasicTrainingDone");
    Enter("XTests_Primary_Easy_5");
    Win();
    ReadWinLines();
    ASSERT_TRUE(win->ButtonsShown());
    driver->Frame();
    ASSERT_TRUE(win->exitButton);
    EXPECT_FALSE(win->nextButton) << "the last test of its group";
    Tap(win->exitButton->GetComponent<Button>());
    EXPECT_EQ(sounds->Count("menu", "menuCancel"), 1);
    // "Parent" is what Enter() stored as the parent scene; it is no test name, so the fixture
    // would load an empty scene for it.
    EXPECT_EQ(overlay->scene, "Parent");
}

TEST_F(WinButtonsTest, FailResetButton_touched_reloadsTheCurrentScene_withoutASoundOfItsOwn) {
    Enter("XTests_Primary_Easy_1");
    SceneObject* canvas = level->canvas.Get();
    SceneObject* b = driver->GetWorld().CreateObject("FailReset", canvas);
    auto* rect = b->AddComponent<RectTransform>();
    // Tap() aims at the middle of the rectangle's screen corners, so the button needs a real size.
    rect->SetSizeDelta({300, 120});
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    b->AddComponent<FailResetButton>();
    driver->Frame();
    // Sounds heard while the level was starting are left out; from here on only those played the
    // "menu" way count against the button.
    const std::size_t before = sounds->heard.size();
    Tap(b->GetComponent<Button>());
    EXPECT_EQ(overlay->scene, "XTests_Primary_Easy_1");
    for (std::size_t i = before; i < sounds->heard.size(); ++i)
        EXPECT_NE(sounds->heard[i].how, "menu") << sounds->heard[i].clip;
}

TEST_F(WinButtonsTest, SecurityText_showsTheSecurityLevelAsAPlainNumber) {
    // CompleteBefore() also updates the progress, so the level is worked out before the scene is
    // entered.
    CompleteBefore("XTests_Primary_Hard_1");
    CompleteBefore("XTests_Primary_Medium_1");
    Enter("XTests_Primary_Easy_1");
    SceneObject* o = driver->GetWorld().CreateObject("Security", level->canvas.Get());
    o->AddComponent<RectTransform>();
    auto* label = o->AddComponent<Text>();
    o->AddComponent<SecurityText>();
    // No frame runs after SecurityText is added, so it must write the number while being added,
    // and the Text has to be on the object before it.
    EXPECT_EQ(label->GetText(), "7");
}

// One unlock and what the dialogue must show for it. The expression is an index into the speaker's
// faces, and "Z!" stands for Z's sparked set.
struct MessageCase {
    const char* name;
    Unlockable unlock;
    // Flags the save holds before the message is set up; they can change speaker, line and target
    // for the same unlock.
    std::vector<const char*> flags;
    const char* speaker;
    int expression;
    std::string WinCanvas::*line; // nullptr: the question notice
    // Empty when the message leads to no scene.
    std::optional<std::string> target;
    // An empty string means the row checks no flag.
    const char* flagAdded;
    // True for left and right buttons without the middle one, false for the middle one alone.
    bool choice;
};

TEST_F(WinButtonsTest, UnlockMessages_speakerLineTargetAndFlag_byTypePresenterAndStory) {
    using U = Unlockable;
    const std::optional<std::string> none;
    // Rows for the same kind of unlock differ by flag: without QTests1stEnter, X gives a reminder
    // and leads to QTests; with it, Q speaks and leads to QTests_Aquatic.
    const MessageCase cases[] = {
        {"mode", U(28, false, U::MODE, "Q", "QTests", "QTests"), {}, "X", 0, &WinCanvas::modeUnlockLine,
         "QTests", "", true},
        {"zone of X", U(10, false, U::ZONE, "X", "Aquatic", "XTests_Aquatic"), {}, "X", 1,
         &WinCanvas::xZoneUnlockLine, "XTests_Aquatic", "", true},
        {"zone of Q before the spark tests", U(35, false, U::ZONE, "Q", "Aquatic", "QTests_Aquatic"), {}, "X", 0,
         &WinCanvas::qTestsReminderLine, "QTests", "", true},
        {"zone of Q", U(35, false, U::ZONE, "Q", "Aquatic", "QTests_Aquatic"), {"QTests1stEnter"}, "Q", 0,
         &WinCanvas::qZoneUnlockLine, "QTests_Aquatic", "", true},
        {"harder tests of X", U(14, false, U::DIFFICULTY, "X", "Medium", "XTests_Primary"), {}, "X", 1,
         &WinCanvas::xDifficultyUnlockLine, "XTests_Primary", "", true},
        {"X's secret tests, entered before", U(70, true, U::DIFFICULTY, "X", "70", "XTests_Secret"),
         {"XTestsSecret1stEnter"}, "X", 1, &WinCanvas::xSecretMoreLine, "XTests_Secret", "", true},
        {"X's secret tests, first word", U(60, true, U::DIFFICULTY, "X", "60", "XTests_Secret"), {}, "X", 1,
         &WinCanvas::xSecretFirstLine, "Office", "XSecretZoneSeen", true},
        {"harder tests of Q", U(42, false, U::DIFFICULTY, "Q", "Medium", "QTests_Primary"), {}, "Q", 0,
         &WinCanvas::qDifficultyUnlockLine, "QTests_Primary", "", true},
        {"Q's secret tests, entered before", U(70, true, U::DIFFICULTY, "Q", "70", "QTests_Secret"),
         {"QTestsSecret1stEnter"}, "Q", 0, &WinCanvas::qSecretMoreLine, "QTests_Secret", "", true},
        {"Q's secret tests, first word", U(60, true, U::DIFFICULTY, "Q", "60", "QTests_Secret"), {}, "Q", 0,
         &WinCanvas::qSecretFirstLine, "Office", "QSecretZoneSeen", true},
        {"question", U(8, false, U::QUESTION, "Z", "Why?"), {}, "Z", 1, nullptr, "Office", "", true},
        {"question, Z sparked", U(8, false, U::QUESTION, "Z", "Why?"), {"ZSparked"}, "Z!", 0, nullptr, "Office", "",
         true},
        {"a character", U(8, false, U::CHARACTER, "Q", "Q"), {}, "Z", 3, &WinCanvas::unknownUnlockLine, none, "",
         false},
    };
    Enter("XTests_Primary_Easy_1");
    auto boxTemplate = win->dialogueBoxObject;
    ASSERT_TRUE(boxTemplate);
    // No win is played here, so the test makes the box from the screen's own template and hands it
    // over for SetupUnlockDialogue() to fill.
    DialogueBox* box = boxTemplate->Instantiate(driver->GetEngine(), level->canvas.Get())->GetComponent<DialogueBox>();
    win->dialogueBox = box;
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A row may leave a flag behind, such as XSecretZoneSeen, which must not reach the next
        // one.
        save->flags.clear();
        for (const char* f : c.flags)
            save->AddFlag(f);
        win->SetupUnlockDialogue(c.unlock);
        // Lines are read from the screen itself, so rewording the template does not break the
        // rows. Question rows carry their text here, and having any flag selects the sparked
        // wording.
        const std::string expected =
            c.line ? win->*c.line
                   : (c.flags.empty() ? "A new question is available!\nYou can now ask: 'Why?'\nWould you like to "
                                        "visit the office?"
                                      : "A new question is available.\nYou can now ask: 'Why?'\nWill you visit the "
                                        "office?");
        // An empty line on the screen would otherwise match an empty box.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(box->dialogueText->GetText(), expected);
        const DialogueBox::Faces& faces = std::string(c.speaker) == "X"   ? box->xFaces
                                          : std::string(c.speaker) == "Q" ? box->qFaces
                                          : std::string(c.speaker) == "Z!" ? box->zSparkedFaces
                                                                          : box->zFaces;
        EXPECT_EQ(box->characterImage->GetSprite(), faces[static_cast<std::size_t>(c.expression)]);
        EXPECT_EQ(win->targetScene, c.target);
        if (*c.flagAdded) {
            EXPECT_TRUE(save->CheckFlag(c.flagAdded));
        }
        // The box is reused, so the last row must also hide the two buttons that the rows before
        // it showed.
        EXPECT_EQ(box->leftButton->Object().ActiveSelf(), c.choice);
        EXPECT_EQ(box->rightButton->Object().ActiveSelf(), c.choice);
        EXPECT_EQ(box->middleButton->Object().ActiveSelf(), !c.choice);
    }
}

} // namespace
} // namespace vx::test
