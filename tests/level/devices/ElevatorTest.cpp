// Elevators on their tracks: boarding, bends, the end of the track, the way back.

#include <gtest/gtest.h>

#include "game/level/blueprints/Blueprint.h"
#include "game/level/devices/Elevator.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// An L-shaped track: up from (3, 1) to (3, 3), then right to (5, 3).
const std::vector<std::string> ROOM = {"#########", "#G      #", "#       #",
                                       "#       #", "#  L    #", "#########"};
const std::vector<std::string> L_TRACK = {".........", ".........", "...===...",
                                          "...=.....", "...=.....", "........."};

struct RideCase {
    const char* name;
    std::vector<std::string> tiles;
    Vec2i elevatorAt;          // where the elevator is put before boarding
    const char* lastDirection; // its currentDirection from an earlier ride
    Vec2i riderAt;
    Vec2i elevatorEnd;    // where the ride ends
    int steps;            // until the rider gets off (elevatorOff)
    const char* walksOff; // the way the rider walks on in that same step
};

class ElevatorRideTest : public ::testing::TestWithParam<RideCase> {};

TEST_P(ElevatorRideTest, Elevator_ride_followsTrackAndStopsAtItsEnd) {
    const RideCase& c = GetParam();
    LevelHarness level(Map(c.tiles, L_TRACK));
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    Elevator* elevator = level.Elevators().at(0);
    elevator->Object().transform.SetPosition(
        Vec3(static_cast<float>(c.elevatorAt.x), static_cast<float>(c.elevatorAt.y)));
    elevator->currentDirection = c.lastDirection;
    elevator->RefreshCell();
    Blueprint* rider = level.Place(c.riderAt);
    const int steps = level.StepsUntil([&] { return level.Sounds().Count("elevatorOff") > 0; }, 600);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(LevelHarness::CellOf(*elevator), c.elevatorEnd);
    EXPECT_FALSE(elevator->used);
    EXPECT_EQ(level.Sounds().Count("elevatorOn"), 1);
    // Off in the step the track ends: it walks on from the cell above the elevator.
    EXPECT_FALSE(rider->elevator);
    EXPECT_TRUE(rider->moving);
    EXPECT_EQ(rider->currentDirection, c.walksOff);
}

// Each cell takes 33 steps at the elevator's 1.5 cells per second.
INSTANTIATE_TEST_SUITE_P(
    Table, ElevatorRideTest,
    ::testing::Values(
        // up, up, then clockwise at the corner (right before left), right, end
        RideCase{"lTrackTurnsClockwiseAtCorner", ROOM, {3, 1}, "NONE", {3, 2}, {5, 3}, 4 * 33 + 1, "RIGHT"},
        // at the end the last direction has no track: back is the only acceptable way
        RideCase{"nextBoardingGoesBack", ROOM, {5, 3}, "RIGHT", {5, 4}, {3, 1}, 4 * 33 + 1, "RIGHT"},
        // riding, the rider's own test stops the ride short of a wall in its way
        RideCase{"wallInRidersWayStopsRide",
                 {"#########", "#G   #  #", "#       #", "#       #", "#  L    #", "#########"},
                 {3, 1},
                 "NONE",
                 {3, 2},
                 {4, 3},
                 3 * 33 + 1,
                 "LEFT"},
        // the cell above the rider is a wall: the track goes up, but boarding finds no acceptable
        // way, and the rider gets off in the same step
        RideCase{"blockedAboveRiderDoesNotStartUp",
                 {"#########", "#G      #", "#  #    #", "#       #", "#  L    #", "#########"},
                 {3, 1},
                 "NONE",
                 {3, 2},
                 {3, 1},
                 1,
                 "RIGHT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Elevator, Elevator_usedByOneRider_isNotBoardedByAnother) {
    LevelHarness level(Map(ROOM, L_TRACK));
    Elevator* elevator = level.Elevators().at(0);
    Blueprint* first = level.Place({3, 2});
    level.Steps(1);
    ASSERT_EQ(first->elevator.Get(), elevator);
    EXPECT_FALSE(elevator->Available());
    // A second blueprint arriving on the moving elevator's cell above finds it taken.
    Blueprint* second = level.Place({4, 2}, "LEFT");
    level.Steps(1);
    EXPECT_FALSE(second->elevator);
    EXPECT_EQ(level.Sounds().Count("elevatorOn"), 1);
}

TEST(Elevator, Elevator_riderMove_movesRiderAndElevatorTogether) {
    LevelHarness level(Map(ROOM, L_TRACK));
    Elevator* elevator = level.Elevators().at(0);
    Blueprint* rider = level.Place({3, 2});
    level.Steps(17); // halfway up the first cell
    EXPECT_NEAR(rider->Object().transform.Position().y - elevator->Object().transform.Position().y, 1.0f,
                1e-4f);
    EXPECT_EQ(LevelHarness::CellOf(*elevator), Vec2i(3, 2));
    EXPECT_EQ(LevelHarness::CellOf(*rider), Vec2i(3, 3));
}

} // namespace
} // namespace vx::test
