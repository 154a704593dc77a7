#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EventSystem.h"
#include "tests/ui/menu/MenuFixture.h"

namespace vx::test {
namespace {

using MenuCanvasTest = MenuFixture;

// Until opened the overlay is hidden. Opening takes the level's focus: time
// stops and the level's controls stop taking touches. Back rolls the gear out
// to the left, and only once it has left is the overlay hidden and the focus
// given back. The menu opens again the same way, the gear from the right.
TEST_F(MenuCanvasTest, OpenThenBack_takesTheLevelsFocus_andGivesItBackOnceTheGearHasLeft) {
    Load();
    EXPECT_FALSE(menu->Object().ActiveSelf());
    EXPECT_FALSE(level->OutOfFocus());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "second opening");
        OpenAndWait();
        EXPECT_TRUE(menu->Object().ActiveInHierarchy());
        EXPECT_TRUE(level->OutOfFocus());
        EXPECT_EQ(driver->GetEngine().GetTime().TimeScale(), 0);
        EXPECT_FALSE(controls->Interactable());

        Tap("CancelButton");
        EXPECT_GT(sounds->menuSoundPlayer->OneShotsPlaying(), 0) << "the cancel sound, over the gear's";
        EXPECT_TRUE(gear->Rotating());
        driver->RunSeconds(0.3);
        EXPECT_TRUE(menu->Object().ActiveSelf()) << "closed before the gear had left";
        EXPECT_TRUE(level->OutOfFocus());
        EXPECT_LT(gear->rectTransform->AnchoredPosition().x, gear->startX);
        RunWhile([&] { return menu->Object().ActiveSelf(); });
        EXPECT_FALSE(menu->Object().ActiveSelf());
        EXPECT_LE(gear->rectTransform->AnchoredPosition().x, -CanvasWidth() + 0.01f);
        EXPECT_FALSE(level->OutOfFocus());
        EXPECT_EQ(driver->GetEngine().GetTime().TimeScale(), 1);
        EXPECT_FLOAT_EQ(driver->GetEngine().GetTime().FixedDeltaTime(), 0.02f);
        EXPECT_TRUE(controls->Interactable());
    }
}

// Back pressed while the gear still rolls in waits for it to arrive, then
// rolls it out; more presses meanwhile change nothing.
TEST_F(MenuCanvasTest, BackWhileRollingIn_waitsForTheGearToArrive_thenCloses) {
    Load();
    menu->Object().SendMessage("Open");
    driver->RunSeconds(0.2);
    Tap("CancelButton");
    Tap("CancelButton");
    driver->RunSeconds(0.2);
    EXPECT_TRUE(gear->rotatingTo.Get() == nullptr);
    EXPECT_GT(gear->rectTransform->AnchoredPosition().x, gear->startX) << "still rolling in";
    RunWhile([&] { return gear->rectTransform->AnchoredPosition().x > gear->startX + 0.01f; });
    RunWhile([&] { return menu->Object().ActiveSelf(); });
    EXPECT_FALSE(menu->Object().ActiveSelf());
    EXPECT_FALSE(level->OutOfFocus());
}

// Back pressed while the gear turns to a pressed rim button waits for the turn:
// the button acts, and as its action has taken over (the options panel over the
// menu, or the test being reloaded behind the doors) the menu stays and the
// level keeps still. After the options panel closes, Back closes the menu.
class BackDuringTurnTest : public MenuFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackDuringTurnTest, BackDuringATurn_waitsForTheTurn_andTheButtonsActionWins) {
    const std::string button = GetParam();
    Load();
    OpenAndWait();
    Tap(button);
    ASSERT_TRUE(gear->Rotating());
    Tap("CancelButton");
    EXPECT_FLOAT_EQ(gear->rectTransform->AnchoredPosition().x, gear->startX) << "rolled out mid-turn";
    RunWhile([&] { return gear->Rotating(); });
    driver->Frames(5); // the doors are still closing: the scene has not been replaced yet
    ASSERT_FALSE(gear->Rotating());
    EXPECT_TRUE(menu->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(gear->rectTransform->AnchoredPosition().x, gear->startX);
    EXPECT_TRUE(level->OutOfFocus());
    EXPECT_EQ(driver->GetEngine().GetTime().TimeScale(), 0);
    if (button.ends_with("ResetButton")) {
        EXPECT_TRUE(overlay->Transitioning());
        return;
    }
    ASSERT_TRUE(options->IsOpen());
    options->CancelChanges();
    RunWhile([&] { return options->IsOpen(); });
    EXPECT_EQ(driver->GetEngine().GetTime().TimeScale(), 0) << "the menu still holds the level";
    Tap("CancelButton");
    RunWhile([&] { return menu->Object().ActiveSelf(); });
    EXPECT_FALSE(menu->Object().ActiveSelf());
    EXPECT_FALSE(level->OutOfFocus());
}

INSTANTIATE_TEST_SUITE_P(Buttons, BackDuringTurnTest,
                         ::testing::Values("Gear/TestOptionsButton", "Gear/ResetButton"),
                         [](const auto& info) {
                             return std::string(info.param).substr(5); // without "Gear/"
                         });

// A test that can no longer be won opens the menu in its fail form: no gear,
// no Back and no title, only the prompt with the fail-reset button, on screen
// and under the finger, and the fail sound; the level stays out of focus. A
// tap on the button reloads the test.
TEST_F(MenuCanvasTest, LostTest_opensTheFailForm_withOnlyTheFailResetButton) {
    Load();
    level->monoSpark = true; // deploy mode with no upgrades left: nothing can reach an exit
    ASSERT_TRUE(level->CheckFailReset());
    driver->RunSeconds(level->winFailDelay + 0.1);
    ASSERT_TRUE(menu->Object().ActiveInHierarchy());
    EXPECT_TRUE(level->OutOfFocus());
    EXPECT_FALSE(gear->Object().ActiveSelf());
    EXPECT_FALSE(Find("CancelButton").ActiveSelf());
    EXPECT_FALSE(Find("Title").ActiveSelf());
    EXPECT_TRUE(Find("FailForm").ActiveInHierarchy());
    EXPECT_EQ(MenuClip(), sounds->testFailReset);
    SceneObject& button = Find("FailForm/FailResetButton");
    ASSERT_TRUE(button.ActiveInHierarchy());
    EXPECT_TRUE(button.GetComponent<Button>()->IsInteractable());
    const auto hits = driver->GetEngine().Get<EventSystem>()->RaycastAll(PointOn("FailForm/FailResetButton"));
    ASSERT_FALSE(hits.empty());
    const SceneObject* top = hits.front().object.Get();
    while (top && top != &button)
        top = top->Parent();
    EXPECT_EQ(top, &button) << "something covers the fail-reset button";

    Tap("FailForm/FailResetButton");
    EXPECT_TRUE(overlay->Transitioning()) << "the test is reloaded";
}

} // namespace
} // namespace vx::test
