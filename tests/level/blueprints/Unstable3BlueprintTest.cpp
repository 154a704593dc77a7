// The third unstable blueprint on fixture levels: over a waiting exit, across a
// conveyor without being carried, and loud landings in water without a splash.

#include <gtest/gtest.h>

#include "game/level/blueprints/Unstable3Blueprint.h"
#include "game/level/devices/Elevator.h"
#include "game/level/devices/Exit.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

TEST(Unstable3, Unstable3Blueprint_overAWaitingExit_walksOnAndTheExitStaysWaiting) {
    LevelHarness level(Map({"#######", "#G E  #", "#######"}));
    Blueprint* b = PlaceKind(level, "Unstable3Blueprint", {2, 1});
    // PlaceKind picks the class by name and returns a plain Blueprint pointer, so the cast proves
    // that the name gave the class under test.
    ASSERT_NE(dynamic_cast<Unstable3Blueprint*>(b), nullptr);
    // The exit stands at (3, 1), so the second row is the decision made on the exit's own cell:
    // still right at 2.
    const std::vector<KMove> expected = {
        {{2, 1}, "RIGHT", 2.0f}, {{3, 1}, "RIGHT", 2.0f}, {{4, 1}, "RIGHT", 2.0f}};
    EXPECT_EQ(Moves(level, *b, 3), expected);
    ASSERT_EQ(level.Exits().size(), 1u);
    EXPECT_TRUE(level.Exits().front()->IsWaiting());
}

TEST(Unstable3, Unstable3Blueprint_onAConveyor_walksAtItsOwnPace) {
    LevelHarness level(Map({"#########", "#G      #", "###<<<###", "#########"}));
    Blueprint* b = PlaceKind(level, "Unstable3Blueprint", {2, 2});
    // The belt lies at y = 1 from x = 3 to x = 5. The second and third rows are decided above it
    // and keep the walking speed of 2, neither slowed nor turned round.
    const std::vector<KMove> expected = {
        {{2, 2}, "RIGHT", 2.0f}, {{3, 2}, "RIGHT", 2.0f}, {{4, 2}, "RIGHT", 2.0f}};
    EXPECT_EQ(Moves(level, *b, 3), expected);
}

TEST(Unstable3, Unstable3Blueprint_onAFreeElevator_walksAcrossItWithoutRiding) {
    // An elevator at (3, 1) in a gap of the floor, its track running up to (3, 3).
    LevelHarness level(Map({"#######", "#G    #", "#     #", "###L###", "#######"},
                           {".......", "...=...", "...=...", "...=...", "......."}));
    Blueprint* b = PlaceKind(level, "Unstable3Blueprint", {2, 2});
    const std::vector<KMove> expected = {
        {{2, 2}, "RIGHT", 2.0f}, {{3, 2}, "RIGHT", 2.0f}, {{4, 2}, "RIGHT", 2.0f}};
    EXPECT_EQ(Moves(level, *b, 3), expected);
    ASSERT_EQ(level.Elevators().size(), 1u);
    // Crossing x = 3 neither claims the elevator nor sends it up its track.
    EXPECT_FALSE(level.Elevators().front()->used);
    EXPECT_EQ(LevelHarness::CellOf(*level.Elevators().front()), Vec2i(3, 1));
}

TEST(Unstable3, Unstable3Blueprint_fallIntoWater_noSplashAndALandingAtFullVolume) {
    LevelHarness level(Map({"#########", "#G      #", "### #####", "### #####", "###     #", "#########"},
                           {".........", ".........", ".........", "...~.....", "...~.....", "........."}));
    PlaceKind(level, "Unstable3Blueprint", {2, 4});
    // 25 steps walk the one cell to the gap at 2 cells per second. The other 100, two seconds,
    // leave time for the drop of three cells from y = 4 to y = 1, the last two in water.
    level.Steps(25 + 4 * 25);
    EXPECT_EQ(level.Sounds().Count("blueprintSplash"), 0);
    ASSERT_EQ(level.Sounds().Count("blueprintLand"), 1);
    EXPECT_FLOAT_EQ(level.Sounds().First("blueprintLand")->volumeScale, 1.0f);
}

} // namespace
} // namespace vx::test
