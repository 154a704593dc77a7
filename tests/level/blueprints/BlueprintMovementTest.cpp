// The basic blueprint's walking decisions on small fixture levels: where it is
// and how many simulation steps it takes to get there.

#include <gtest/gtest.h>

#include "game/level/blueprints/Blueprint.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// Each row of the table is one such case. Rows of `tiles` run from the top down, so the last
// string is y = 0 and `start` and `target` count cells from the bottom left. In "walk", the third
// of four rows is y = 1, where the blueprint starts at x = 2.
struct WalkCase {
    const char* name;
    std::vector<std::string> tiles;
    std::vector<std::string> terrain;
    Vec2i start;
    const char* facing;
    Vec2i target; // where it stands after `steps`
    int steps;    // steps until it stands (not moving) in `target`
    const char* facingThere;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in a
    // failure message instead of the struct's raw bytes.
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

class BlueprintWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Steps until the blueprint stands still in the target cell.
int StepsToStand(LevelHarness& level, Blueprint& b, Vec2i target) {
    // Both conditions are needed. A blueprint counts as in the next cell while it is still walking
    // there, so the cell alone would match too early, and a pause in a cell on the way, as between
    // two falls, must not end the count.
    return level.StepsUntil([&] { return !b.moving && LevelHarness::CellOf(b) == target; }, 400);
}

// The expected counts are sums of whole moves. "stepUpOneHighWall" is two half steps, 2 * 33 = 66.
// "turnAtTwoHighWall" is a single cell of 25, so turning round costs no step of its own.
TEST_P(BlueprintWalkTest, Blueprint_walkDecision_reachesCellInExactSteps) {
    const WalkCase& c = GetParam();
    LevelHarness level(Map(c.tiles, c.terrain));
    // A faulty fixture ends the case here, before any steps are counted. The streamed `front()` is
    // evaluated only on failure, when the list has an entry.
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    Blueprint* b = level.Place(c.start, c.facing);
    EXPECT_EQ(StepsToStand(level, *b, c.target), c.steps);
    // Read right after the counted steps, so this is the direction it arrived with, before a
    // further decision can change it.
    EXPECT_EQ(b->facing, c.facingThere);
}

// One cell at speed 2 is 25 advances, at 1.5 (a half step) 33, a fall at 4 is 13.
INSTANTIATE_TEST_SUITE_P(
    Table, BlueprintWalkTest,
    ::testing::Values(
        WalkCase{
            "walk", {"#######", "#G    #", "#     #", "#######"}, {}, {2, 1}, "RIGHT", {3, 1}, 25, "RIGHT"},
        WalkCase{"stepUpOneHighWall",
                 {"#######", "#G    #", "#   # #", "#######"},
                 {},
                 {3, 1},
                 "RIGHT",
                 {4, 2},
                 66,
                 "RIGHT"},
        WalkCase{"turnAtTwoHighWall",
                 {"#######", "#G    #", "#   # #", "#   # #", "#######"},
                 {},
                 {3, 1},
                 "RIGHT",
                 {2, 1},
                 25,
                 "LEFT"},
        WalkCase{"stepUpBlockedAbove",
                 {"#######", "#G  # #", "#   # #", "#######"},
                 {},
                 {3, 1},
                 "RIGHT",
                 {2, 1},
                 25,
                 "LEFT"},
        WalkCase{"fallThroughGap",
                 {"########", "#G     #", "#      #", "### ####", "#      #", "########"},
                 {},
                 {2, 3},
                 "RIGHT",
                 {3, 1},
                 25 + 13 + 13,
                 "RIGHT"},
        WalkCase{"conveyorAgainstTurnsAround",
                 {"#######", "#G    #", "#     #", "#<<<<<#", "#######"},
                 {},
                 {4, 2},
                 "RIGHT",
                 {3, 2},
                 14,
                 "LEFT"},
        WalkCase{"conveyorAlongRides",
                 {"#######", "#G    #", "#     #", "#>>>>>#", "#######"},
                 {},
                 {2, 2},
                 "RIGHT",
                 {3, 2},
                 14,
                 "RIGHT"},
        WalkCase{"platformIsFloorNotWall",
                 {"#######", "#G    #", "#     #", "#-----#", "#     #", "#######"},
                 {},
                 {2, 3},
                 "RIGHT",
                 {3, 3},
                 25,
                 "RIGHT"},
        WalkCase{"walksThroughPlatformCell",
                 {"#######", "#G    #", "#  -  #", "#######"},
                 {},
                 {2, 1},
                 "RIGHT",
                 {4, 1},
                 50,
                 "RIGHT"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::test
