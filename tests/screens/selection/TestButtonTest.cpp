// What a test button shows of the save and where a press leads: the variant
// choice, the base test straight away, a test whose level is not built yet,
// and the flicker of the unstable zone as the options say.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/panels/AlertIcon.h"
#include "tests/screens/selection/SelectionRun.h"

namespace vx::test {
namespace {

// Gives the first open box, or nullptr when none is open. The tests use the nullptr to show that
// no question was asked or that a box has closed.
DialogueBox* OpenBox(ScreenRun& run) {
    for (DialogueBox* box : run.GetWorld().FindComponents<DialogueBox>())
        if (box->IsOpen()) return box;
    return nullptr;
}

bool AlertShown(const TestButton& b) {
    // A button without an alert icon counts as showing none, and an icon under an inactive parent
    // counts as hidden.
    return b.alertIcon && b.alertIcon->Object().ActiveInHierarchy();
}

TEST(TestButton, aCompletedTestWithAnOpenUnfinishedVariant_asksWhichToPlay) {
    struct Case {
        const char* choice;
        const char* scene;
    };
    // The left button leads to the variant and the right one to the base test that is already
    // complete.
    const Case cases[] = {{"Left", "XTests_Primary_Easy_2_Variant"}, {"Right", "XTests_Primary_Easy_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Each choice ends in another scene with its own current test, so each gets a new game.
        SelectionRun s;
        // Completing the base test and setting the flag opens the variant, while the variant
        // itself stays unfinished. All of this is needed for the question to be asked.
        ASSERT_TRUE(s.Open("XTests_Primary", {.complete = {"XTests_Primary_Easy_2"}, .flags = {"VariantsUnlocked"}}));
        TestButton* button = s.Button("XTests_Primary_Easy_2");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Shown(button->variantImage));
        // The variant's image takes the place of the seal, though the base test is complete.
        EXPECT_FALSE(Shown(button->completeIcon));
        EXPECT_TRUE(AlertShown(*button)) << "the variant is new";

        ASSERT_TRUE(s.run.Press("XTests_Primary_Easy_2"));
        s.run.Frames(30);
        DialogueBox* box = OpenBox(s.run);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->speaker, "S");
        EXPECT_EQ(box->dialogueText->GetText(), TestButton::VARIANT_QUESTION);
        EXPECT_EQ(s.run.GetEngine().GetTime().TimeScale(), 0) << "the choice pauses the game";
        // The press alone must not start a scene change; that waits for the player's answer.
        EXPECT_FALSE(s.Transition()->Transitioning());

        ASSERT_TRUE(s.run.Press(c.choice));
        // Settled also waits for the transition to end, up to 1500 frames. It can succeed only if
        // answering lets the paused game go on.
        ASSERT_TRUE(s.Settled(c.scene)) << s.run.Scene();
        ASSERT_NE(s.Temp().currentTest, nullptr);
        // A variant is a test of its own, so the current test must be the chosen one and not the
        // one whose key was pressed.
        EXPECT_EQ(s.Temp().currentTest->Name(), c.scene);
        // The parent scene is the selection scene the press came from, whichever test was chosen.
        EXPECT_EQ(s.Temp().parentScene, "XTests_Primary");
    }
}

// No choice to offer: the variant is locked, or its own level is not built yet.
TEST(TestButton, aCompletedTestWithoutAPlayableVariant_showsItsSeal_andPlaysAtOnce) {
    struct Case {
        const char* why;
        bool variantsUnlocked;
        bool variantLevelMissing;
    };
    // The second case has the variants unlocked, so just the missing level can take the choice
    // away there.
    const Case cases[] = {{"variant locked", false, false}, {"variant not built", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SelectionRun s;
        // A path with no file behind it makes the level count as not built. It has to be installed
        // before the scene opens, because the button's look is checked as soon as the scene has
        // settled.
        if (c.variantLevelMissing)
            LevelSceneSource::InstallFile(s.run.GetEngine(), "XTests_Primary_Easy_2_Variant", "/nonexistent/level.json");
        Progress progress{.complete = {"XTests_Primary_Easy_2"}};
        if (c.variantsUnlocked) progress.flags.push_back("VariantsUnlocked");
        ASSERT_TRUE(s.Open("XTests_Primary", progress));
        TestButton* button = s.Button("XTests_Primary_Easy_2");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Shown(button->completeIcon));
        EXPECT_FALSE(Shown(button->variantImage));
        // With no variant to play and the base test complete, nothing here is new, so the alert
        // stays off.
        EXPECT_FALSE(AlertShown(*button));
        ASSERT_TRUE(s.run.Press("XTests_Primary_Easy_2"));
        // No box may be open right after the press. The base test then has to load without any
        // answer being given.
        EXPECT_EQ(OpenBox(s.run), nullptr);
        ASSERT_TRUE(s.Settled("XTests_Primary_Easy_2")) << s.run.Scene();
        EXPECT_EQ(s.Temp().currentTest->Name(), "XTests_Primary_Easy_2");
    }
}

TEST(TestButton, showsNewForATestNeverEntered_andNothingForOneEnteredButNotWon) {
    SelectionRun s;
    // Entering records the level in the save without completing it. Easy_4 is entered and Easy_3
    // left alone, so one scene shows both states side by side.
    ASSERT_TRUE(s.Open("XTests_Primary", {.entered = {"XTests_Primary_Easy_4"}}));
    EXPECT_TRUE(AlertShown(*s.Button("XTests_Primary_Easy_3")));
    TestButton* entered = s.Button("XTests_Primary_Easy_4");
    EXPECT_FALSE(AlertShown(*entered));
    EXPECT_FALSE(Shown(entered->completeIcon));
    // No lock either, so the missing alert comes from having been entered and not from the test
    // being out of reach.
    EXPECT_FALSE(Shown(entered->lockIcon));
}

TEST(TestButton, aTestWhoseLevelIsNotBuilt_isNotLoaded_andStaffSaySo) {
    SelectionRun s;
    // Installed before the scene opens, so that the button finds its level missing when it starts.
    LevelSceneSource::InstallFile(s.run.GetEngine(), "XTests_Primary_Easy_3", "/nonexistent/level.json");
    ASSERT_TRUE(s.Open("XTests_Primary", {{}, {}, {"HoverTraining"}})); // Z's hover prompt asked before
    TestButton* button = s.Button("XTests_Primary_Easy_3");
    ASSERT_NE(button, nullptr);
    // Being unavailable is kept apart from being locked, and it has its own icon.
    EXPECT_FALSE(button->available);
    EXPECT_TRUE(Shown(button->unavailableIcon));
    EXPECT_FALSE(Shown(button->lockIcon)) << "not the look of a test still to be earned";
    EXPECT_FALSE(AlertShown(*button));
    // The second round starts from what the first leaves behind, so the box must have closed and
    // the time scale must be back at 1 for the press to work again.
    for (int press = 0; press < 2; ++press) { // the line is there every time
        SCOPED_TRACE(press);
        ASSERT_TRUE(s.run.Press("XTests_Primary_Easy_3"));
        EXPECT_TRUE(s.MenuSoundIs(&SoundManager::menuInvalid));
        s.run.Frames(30);
        DialogueBox* box = OpenBox(s.run);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->speaker, "X") << "the test's own member of staff";
        // Only that something is said is required, so the wording can change without breaking the
        // test.
        EXPECT_FALSE(box->dialogueText->GetText().empty());
        EXPECT_FALSE(s.Transition()->Transitioning());
        ASSERT_TRUE(s.run.Press("Middle"));
        s.run.Frames(30);
        EXPECT_EQ(OpenBox(s.run), nullptr);
        EXPECT_EQ(s.run.GetEngine().GetTime().TimeScale(), 1);
        EXPECT_EQ(s.run.Scene(), "XTests_Primary");
    }
    // After both presses no test may have become the current one, because none was started.
    EXPECT_EQ(s.Temp().currentTest, nullptr);
}

/// Every test button of the scene flickers, or none does.
int Flickering(ScreenRun& run) {
    // Adds 1 for each running flicker. A count rather than a yes or no lets the test notice a
    // scene where just some of the buttons flicker.
    int running = 0;
    for (TestButton* b : run.GetWorld().FindComponents<TestButton>())
        running += b->flicker.Running();
    return running;
}

TEST(TestButton, unstableKeysFlicker_andTheOptionsTurnItOffAndOnWhenConfirmed) {
    SelectionRun s;
    ASSERT_TRUE(s.Open("XTests_Unstable"));
    const int buttons = static_cast<int>(s.run.GetWorld().FindComponents<TestButton>().size());
    // Fixing the number keeps the comparisons below from passing on an empty scene, where 0 of 0
    // buttons would flicker.
    ASSERT_EQ(buttons, 10); // easy and medium; hard waits for security 160
    EXPECT_EQ(Flickering(s.run), buttons);
    // A press on the toggle flips it, so the order matters: the first round turns the option on
    // from its unset state, and the second turns it off again in the same game.
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled);
        ASSERT_TRUE(s.run.Press("OptionsButton"));
        s.run.Frames(40);
        ASSERT_TRUE(s.run.Press("DisableFlickering"));
        // The choice takes effect through Confirm. The saved option and the running flickers are
        // both checked afterwards, so storing it without telling the buttons would fail.
        ASSERT_TRUE(s.run.Press("Confirm"));
        s.run.Frames(40);
        EXPECT_EQ(s.run.Save()->GetBoolOption("DisableFlickering"), disabled);
        EXPECT_EQ(Flickering(s.run), disabled ? 0 : buttons);
    }
    // A new game with the option untouched, so the zero can't come from the option and must come
    // from the zone.
    SelectionRun steady;
    ASSERT_TRUE(steady.Open("XTests_Primary"));
    EXPECT_EQ(Flickering(steady.run), 0) << "only the unstable zone flickers";
}

} // namespace
} // namespace vx::test
