// The experiment doors: locked until their group of tests is complete, and the
// flicker of the unstable buttons, which follows the options.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/screens/selection/ExperimentButton.h"
#include "game/screens/selection/ZoneButton.h"
#include "game/services/OptionToggle.h"
#include "game/services/OptionsCanvas.h"
#include "tests/screens/selection/ModeScreens.h"

namespace vx::test {
namespace {

// Passing nullptr for the preparation leaves the save as the boot made it, so the door's group of
// tests is incomplete and the door must come up locked.
TEST(ExperimentButton, locked_pausesAndSpeaksAsZSparked_thenOkResumes) {
    ScreenRun run;
    ASSERT_TRUE(EnterWith(run, "ModeSelect", nullptr)) << ::testing::PrintToString(run.Log());
    auto* door = run.GetWorld().FindComponent<ExperimentButton>();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->locked);
    EXPECT_FALSE(door->sparkIcon->Object().ActiveSelf());
    EXPECT_TRUE(door->lockedIcon->Object().ActiveSelf());
    // TapObject reports just that the door has a place on screen to tap. Whether the press did
    // anything is shown by the checks after it.
    ASSERT_TRUE(TapObject(run, &door->Object()));
    EXPECT_FLOAT_EQ(TimeScale(run), 0);
    EXPECT_TRUE(LastMenuSound(run, Sounds(run).menuInvalid));
    ASSERT_TRUE(Open(door->dialogueBox));
    EXPECT_EQ(door->dialogueBox->speaker, "Z!");
    // The game still stands at time scale 0 here, so this wait of up to 200 frames succeeds only
    // if the box's button unlocks while the game is paused.
    ASSERT_TRUE(PressWhenReady(run, door->dialogueBox->middleButton));
    // The box gets 30 frames to close. Both effects are then checked, since a box that closed
    // without restoring the time scale would leave the game frozen.
    run.Frames(30);
    EXPECT_FALSE(Open(door->dialogueBox));
    EXPECT_FLOAT_EQ(TimeScale(run), 1);
    EXPECT_EQ(run.Scene(), "ModeSelect");
}

TEST(ExperimentButton, itsGroupComplete_opensTheExperiment_withTheSparkDarkUntilItsFlag) {
    // Both passes build their own ScreenRun, so the flag saved in the lit pass can't reach the
    // unlit one.
    for (bool lit : {false, true}) {
        ScreenRun run;
        ASSERT_TRUE(EnterWith(run, "ModeSelect", [&](SaveData& save) {
            // The preparation runs after the boot, when TestData can already be found, and before
            // ModeSelect loads, so the door finds its group complete when it starts.
            CompleteGroup(save, *run.GetWorld().FindComponent<TestData>(), "QTests", "Secret", "90");
            if (lit) save.AddFlag("SInfused");
        }));
        auto* door = run.GetWorld().FindComponent<ExperimentButton>();
        ASSERT_FALSE(door->locked);
        EXPECT_FALSE(door->lockedIcon->Object().ActiveSelf());
        const Color spark = door->sparkIcon->GetColor();
        // The spark counts as dark when red, green and blue are all 0; alpha is ignored. With lit
        // false the left side must be true, with lit true it must be false, so one line covers
        // both passes.
        EXPECT_EQ(spark.r == 0 && spark.g == 0 && spark.b == 0, !lit);
        // The press is tested in the unlit pass alone, which shows that the missing flag darkens
        // the spark but does not keep the door shut.
        if (lit) continue;
        ASSERT_TRUE(TapObject(run, &door->Object()));
        EXPECT_TRUE(LastMenuSound(run, Sounds(run).menuSelect));
        // The overlay's target is read as soon as the transition starts. The cutscene is not
        // waited for, so this test doesn't prove that it loads.
        const TransitionCanvas* overlay = run.GetWorld().FindComponent<TransitionCanvas>();
        EXPECT_TRUE(overlay->Transitioning());
        EXPECT_EQ(overlay->scene, door->targetSceneName);
        EXPECT_EQ(door->targetSceneName, "SInfuseCutscene");
    }
}

/// Confirms the options panel with "DisableFlickering" set as asked, through its toggle.
void ConfirmFlickering(ScreenRun& run, bool disabled) {
    auto* options = run.GetWorld().FindComponent<OptionsCanvas>();
    // A fatal assertion returns from this helper but not from the test that called it. The failure
    // is recorded and the caller runs on.
    ASSERT_NE(options, nullptr);
    options->OpenMenu();
    for (OptionToggle* t : run.GetWorld().FindComponents<OptionToggle>(true))
        if (t->optionName == "DisableFlickering") t->toggle->SetIsOn(disabled);
    // Setting the toggle is the choice and SaveChanges is the confirmation. The two frames after
    // it let the buttons react before the caller looks at them.
    options->SaveChanges();
    run.Frames(2);
}

TEST(Flicker, unstableZonesAndExperimentDoors_stopWithTheOption_andStartAgainWhenItIsTurnedOff) {
    struct Case {
        const char* scene;
        std::function<bool(ScreenRun&)> flickers;
    };
    // Each case pairs a scene with its own way of asking whether the flicker runs, because the two
    // scenes keep it in different component types.
    const Case cases[] = {
        {"XTests",
         [](ScreenRun& run) {
             for (ZoneButton* b : run.GetWorld().FindComponents<ZoneButton>())
                 if (b->zone == "Unstable") return b->flicker.Running();
             // Without an unstable zone the answer is false. That would satisfy the checks for a
             // stopped flicker, but the check after turning the option off would fail, so a
             // missing zone can't go unnoticed.
             return false;
         }},
        {"ModeSelect", [](ScreenRun& run) { return run.GetWorld().FindComponent<ExperimentButton>()->flicker.Running(); }},
    };
    for (const Case& c : cases) {
        ScreenRun run;
        // The option is in the save before the scene loads, so the first check covers how a button
        // starts. The two confirmations after it cover changes made while the scene is on screen.
        ASSERT_TRUE(EnterWith(run, c.scene, [](SaveData& save) { save.SetOption("DisableFlickering", true, true); }));
        EXPECT_FALSE(c.flickers(run)) << c.scene;
        ConfirmFlickering(run, false);
        EXPECT_TRUE(c.flickers(run)) << c.scene;
        ConfirmFlickering(run, true);
        EXPECT_FALSE(c.flickers(run)) << c.scene;
    }
    // A zone that is not unstable never flickers.
    ScreenRun run;
    ASSERT_TRUE(EnterWith(run, "XTests", nullptr));
    // Comparing for equality tests both directions: the unstable zone must run with the option
    // untouched, and the others must not.
    for (ZoneButton* b : run.GetWorld().FindComponents<ZoneButton>())
        EXPECT_EQ(b->flicker.Running(), b->zone == "Unstable") << b->zone;
}

} // namespace
} // namespace vx::test
