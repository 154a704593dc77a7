#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/ui/menu/MenuFixture.h"

namespace vx::test {
namespace {

using GearTest = MenuFixture;

// Opened on a paused level, the gear still rolls in on real time: from beyond
// the right edge, turned to -270 degrees, to its resting place at 0 degrees
// in 0.67 s, with the looping turn sound, which stops when it arrives.
TEST_F(GearTest, Open_rollsInOnRealTimeFromMinus270To0_withTheTurnSoundUntilItArrives) {
    Load();
    const float restX = gear->startX;
    menu->Object().SendMessage("Open");
    EXPECT_EQ(driver->GetEngine().GetTime().TimeScale(), 0); // the level has lost focus
    EXPECT_TRUE(gear->Rotating());
    EXPECT_FLOAT_EQ(gear->rectTransform->AnchoredPosition().x, CanvasWidth() + 680 * 0.5f);
    EXPECT_TRUE(SameAngle(GearAngle(), -270));
    EXPECT_EQ(MenuClip(), sounds->menuGearTurn);
    EXPECT_TRUE(sounds->menuSoundPlayer->loop);

    driver->RunSeconds(0.335); // half way
    const float x = gear->rectTransform->AnchoredPosition().x;
    EXPECT_NEAR(x, restX + gear->enterOffset * 0.5f, gear->enterOffset * 0.04f);
    EXPECT_NEAR(GearAngle(), -135, 8);
    EXPECT_TRUE(gear->Rotating());

    driver->RunSeconds(0.4);
    EXPECT_FALSE(gear->Rotating());
    EXPECT_FLOAT_EQ(gear->rectTransform->AnchoredPosition().x, restX);
    EXPECT_TRUE(SameAngle(GearAngle(), 0, 0.01f));
    EXPECT_FALSE(sounds->menuSoundPlayer->IsPlaying());
}

// A press turns the gear the shorter way until the pressed button stands at
// the zero angle, in 0.33 s of real time, and the button acts only then.
struct TurnCase {
    const char* name;
    float gearAngle;    // where the resting gear stands before the press
    const char* button; // below the menu
    float buttonAngle;  // the button's angle at the press
    float turn;         // the gear's turn: negative back, positive forward
};
const TurnCase TURNS[] = {
    {"at90_turnsBack90", 30, "Gear/ResetButton", 90, -90},
    {"at300_turnsForward60", 0, "Gear/ExitTestButton", 300, 60},
    {"at180_turnsBack180", 0, "Gear/TestOptionsButton", 180, -180},
    {"at181_turnsForward179", 1, "Gear/TestOptionsButton", 181, 179},
    {"withinOneDegree_actsAtOnce", -59.5f, "Gear/ResetButton", 0.5f, 0},
};

class GearTurnTest : public MenuFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GearTurnTest, Press_turnsTheShorterWayToZero_thenTheButtonActs) {
    const TurnCase& c = GetParam();
    Load();
    OpenAndWait();
    gear->rectTransform->SetLocalRotation(c.gearAngle);
    ASSERT_TRUE(SameAngle(Gear::WorldAngle(Find(c.button)), c.buttonAngle, 0.01f));
    const bool isOptions = std::string(c.button).ends_with("TestOptionsButton");
    const bool isReset = std::string(c.button).ends_with("ResetButton");

    driver->SetTouches({{0, TouchPhase::BEGAN, PointOn(c.button), {}}});
    driver->Frame();
    driver->SetTouches({{0, TouchPhase::ENDED, PointOn(c.button), {}}});
    driver->Frame(); // the click: the turn starts
    if (c.turn != 0) {
        EXPECT_TRUE(gear->Rotating());
        EXPECT_EQ(MenuClip(), sounds->menuGearTurn);
        driver->RunSeconds(0.15);
        const float halfWay = c.gearAngle + c.turn * (0.17f / 0.33f);
        EXPECT_NEAR(GearAngle(), halfWay, std::fabs(c.turn) * 0.1f) << "turning the wrong way";
        EXPECT_FALSE(overlay->Transitioning()) << "acted before the turn ended";
        EXPECT_FALSE(options->IsOpen()) << "acted before the turn ended";
        driver->RunSeconds(0.25);
    }
    EXPECT_FALSE(gear->Rotating());
    EXPECT_TRUE(SameAngle(GearAngle(), c.gearAngle + c.turn, 1));
    EXPECT_LE(std::fmin(Gear::WorldAngle(Find(c.button)), 360 - Gear::WorldAngle(Find(c.button))), 1);
    EXPECT_EQ(gear->rotatingTo.Get(), Find(c.button).GetComponent<GearButton>());
    if (isOptions) {
        EXPECT_TRUE(options->IsOpen());
        EXPECT_EQ(MenuClip(), sounds->menuOpen);
    } else {
        EXPECT_EQ(MenuClip(), sounds->menuGearPress);
    }
    if (isReset) {
        EXPECT_TRUE(overlay->Transitioning()) << "the test is reloaded";
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, GearTurnTest, ::testing::ValuesIn(TURNS),
                         [](const auto& info) { return std::string(info.param.name); });

// Presses on rim buttons while the gear rolls in or turns do nothing: the turn
// already under way ends at its own button, which alone acts.
TEST_F(GearTest, PressesWhileTheGearMoves_areIgnored) {
    Load();
    menu->Object().SendMessage("Open");
    driver->RunSeconds(0.5); // still rolling in
    ASSERT_TRUE(gear->Rotating());
    const float angle = GearAngle();
    Tap("Gear/ExitTestButton");
    EXPECT_EQ(gear->rotatingTo.Get(), nullptr);
    EXPECT_NE(GearAngle(), angle); // only the roll-in moves it
    RunWhile([&] { return gear->Rotating(); });
    EXPECT_TRUE(SameAngle(GearAngle(), 0, 0.01f));

    Tap("Gear/TestOptionsButton"); // turns back 180
    driver->RunSeconds(0.1);
    ASSERT_TRUE(gear->Rotating());
    Tap("Gear/ResetButton");
    Tap("Gear/ExitTestButton");
    driver->RunSeconds(0.5);
    EXPECT_FALSE(gear->Rotating());
    EXPECT_TRUE(SameAngle(GearAngle(), -180, 1));
    EXPECT_EQ(gear->rotatingTo.Get(), Find("Gear/TestOptionsButton").GetComponent<GearButton>());
    EXPECT_TRUE(options->IsOpen());
    EXPECT_FALSE(overlay->Transitioning());
}

// A touch on a transparent corner of a rim button's picture does not press it
// (the gear's face lies there); the same button's middle does.
TEST_F(GearTest, TouchOnAButtonsTransparentCorner_doesNotPressIt) {
    Load();
    OpenAndWait();
    Tap(PointOn("Gear/ResetButton", {0.06f, 0.06f}));
    driver->Frame();
    EXPECT_FALSE(gear->Rotating());
    EXPECT_EQ(gear->rotatingTo.Get(), nullptr);
    Tap(PointOn("Gear/ResetButton", {0.5f, 0.5f}));
    EXPECT_TRUE(gear->Rotating());
}

// Until basic training is done the exit-test button is greyed and a press on it
// does nothing; afterwards it turns and acts like the others.
class ExitTestGateTest : public MenuFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ExitTestGateTest, ExitTestButton_isGreyedUntilBasicTrainingIsDone) {
    const bool done = GetParam();
    Load(done);
    OpenAndWait();
    const Button& exit = *Find("Gear/ExitTestButton").GetComponent<Button>();
    EXPECT_EQ(exit.IsInteractable(), done);
    EXPECT_TRUE(Find("Gear/ResetButton").GetComponent<Button>()->IsInteractable());
    Tap("Gear/ExitTestButton");
    EXPECT_EQ(gear->Rotating(), done);
}

INSTANTIATE_TEST_SUITE_P(Training, ExitTestGateTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "done" : "notDone"); });

} // namespace
} // namespace vx::test
