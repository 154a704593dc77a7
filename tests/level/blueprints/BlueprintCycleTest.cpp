// The decision cycle's other stages on fixture levels: splashes and landing
// sounds, stalls, leaving the level's bounds.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/devices/Generator.h"
#include "game/level/effects/WaterSplash.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// A shaft from the walkway at y = 4 down to the floor at y = 1, water in its lower two cells.
const std::vector<std::string> SHAFT = {"#########", "#G      #", "### #####",
                                        "### #####", "###     #", "#########"};
const std::vector<std::string> SHAFT_WATER = {".........", ".........", ".........",
                                              "...~.....", "...~.....", "........."};

TEST(BlueprintCycle, Blueprint_fallIntoWater_splashesOnceSinksSlowerAndLandsAtHalfVolume) {
    LevelHarness level(Map(SHAFT, SHAFT_WATER));
    Blueprint* b = level.Place({2, 4});
    // 25 steps to the edge, 13 + 13 falling at 4 cells/s into the topmost water cell.
    level.Steps(25 + 13 + 13);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(3, 2));
    EXPECT_EQ(level.Sounds().Count("blueprintSplash"), 0);
    level.Steps(1); // the step in which it is in the topmost water cell
    EXPECT_EQ(level.Sounds().Count("blueprintSplash"), 1);
    EXPECT_EQ(level.GetEngine().GetWorld().FindComponents<WaterSplash>().size(), 1u);
    // One cell at 2.5 cells/s: 20 advances; the landing comes in the next decision.
    level.Steps(18);
    EXPECT_TRUE(b->moving);
    level.Steps(1);
    EXPECT_FALSE(b->moving);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(3, 1));
    EXPECT_EQ(level.Sounds().Count("blueprintLand"), 0);
    level.Steps(1);
    ASSERT_EQ(level.Sounds().Count("blueprintLand"), 1);
    EXPECT_FLOAT_EQ(level.Sounds().First("blueprintLand")->volumeScale, 0.5f);
    EXPECT_EQ(level.Sounds().Count("blueprintSplash"), 1);
    EXPECT_FALSE(b->falling);
}

TEST(BlueprintCycle, Blueprint_fallOntoFloor_landsAtFullVolumeOnce) {
    LevelHarness level(Map(SHAFT));
    Blueprint* b = level.Place({2, 4});
    level.Steps(25 + 3 * 13);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(3, 1));
    EXPECT_EQ(level.Sounds().Count("blueprintLand"), 0);
    level.Steps(1); // lands and walks on
    ASSERT_EQ(level.Sounds().Count("blueprintLand"), 1);
    EXPECT_FLOAT_EQ(level.Sounds().First("blueprintLand")->volumeScale, 1.0f);
    level.Steps(60);
    EXPECT_EQ(level.Sounds().Count("blueprintLand"), 1);
}

TEST(BlueprintCycle, Blueprint_splashObject_removesItselfWhenItsAnimationEnds) {
    LevelHarness level(Map(SHAFT, SHAFT_WATER));
    level.Place({2, 4});
    level.Steps(25 + 13 + 13 + 1);
    ASSERT_EQ(level.GetEngine().GetWorld().FindComponents<WaterSplash>().size(), 1u);
    level.Steps(30); // four frames at 12 per second
    EXPECT_TRUE(level.GetEngine().GetWorld().FindComponents<WaterSplash>().empty());
}

TEST(BlueprintCycle, Blueprint_pitTwoHighOnBothSides_stallsAndRetriesEveryStallTime) {
    LevelHarness level(Map({"#######", "#G    #", "## ####", "## ####", "#######"}));
    Blueprint* b = level.Place({2, 1});
    // Each retry is a decision: record the steps at which the blueprint stalls.
    std::vector<std::uint64_t> stalls;
    bool wasReady = true;
    for (int i = 0; i < 60; ++i) {
        level.Steps(1);
        if (wasReady && !b->Ready()) stalls.push_back(level.StepCount());
        wasReady = b->Ready();
    }
    ASSERT_GE(stalls.size(), 5u);
    EXPECT_EQ(stalls.front(), 1u);
    // SetReady comes after 0.2 s (ten 0.02 s frames), at the end of a frame; the
    // next step decides again.
    for (std::size_t i = 1; i < stalls.size(); ++i)
        EXPECT_EQ(stalls[i] - stalls[i - 1], 11u) << i;
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(2, 1));
    EXPECT_FALSE(b->moving);
}

struct BoundsCase {
    const char* name;
    Vec2i start;
    const char* facing;
    int stepsUntilRemoved; // walking one cell is 25 steps; the decision there tests the bounds
};

class BlueprintBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// Bounds are x 0..7 and y 0..2 (the wall row on top holds the box open).
TEST_P(BlueprintBoundsTest, Blueprint_outOfBounds_leavesOnLeftColumnButNotRightColumn) {
    const BoundsCase& c = GetParam();
    LevelHarness level(Map({"#G     #", "        ", "########"}));
    const Ref<Blueprint> ref(level.Place(c.start, c.facing));
    const int steps = level.StepsUntil([&] { return LevelHarness::Gone(ref); }, 200);
    EXPECT_EQ(steps, c.stepsUntilRemoved);
    EXPECT_EQ(level.Sounds().Count("blueprintOutOfBounds"), 1);
    EXPECT_TRUE(level.GetGenerator().activeBlueprints.empty());
    level.Steps(1);
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Table, BlueprintBoundsTest,
                         ::testing::Values(BoundsCase{"leftmostColumnIsOutside", {1, 1}, "LEFT", 26},
                                           // x = 7 is inside; only the column past the tiles is out
                                           BoundsCase{"rightmostColumnIsInside", {6, 1}, "RIGHT", 51}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlueprintCycle, Blueprint_outOfBoundsInUpgradeMode_failsWhenNothingIsLeft) {
    FixtureLevel wanted = Map({"#G     #", "   E    ", "########"});
    wanted.maxBlueprints = 1;
    LevelHarness level(wanted);
    level.GetGenerator().blueprintCount = 1; // the only blueprint is out
    level.Place({1, 1}, "LEFT");
    level.Steps(26);
    EXPECT_EQ(level.FailMenu().opened, 0); // the fail menu waits winFailDelay of real time
    level.Steps(25);
    EXPECT_EQ(level.FailMenu().opened, 1);
    EXPECT_EQ(level.WinScreen().wins, 0);
}

} // namespace
} // namespace vx::test
