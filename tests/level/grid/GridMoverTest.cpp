/*
 * Runs movers inside a small loaded level and checks how long a move takes, which cell a mover
 * counts as being in on the way, and what the cell tests report. Each test builds its own harness
 * from ROOM, places objects with Make and then advances time by hand with Steps or StepsUntil.
 * Move makes the first advance itself, so the distance covered is one advance more than the steps
 * run since.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/level/controller/Level.h"
#include "game/level/grid/GridMover.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// Rows are listed from the top, so the last string is y = 0: the `<` belt lies at (6, 1) and the
// water covers x 2 to 3, y 1 to 2. The cells expected below depend on these places.
const char* ROOM = R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
    "tiles":   ["##########",
                "#        #",
                "#G    <  #",
                "##########"],
    "terrain": ["          ",
                "  ~~      ",
                "  ~~      ",
                "          "] })";

template <class T = GridMover> T& Make(LevelHarness& run, Vec3 at, const std::string& name = "mover") {
    SceneObject* o = run.GetEngine().GetWorld().CreateObject(name, &run.GetLevel().tiles->Object());
    o->transform.SetPosition(at);
    return *o->AddComponent<T>();
}

struct Advances {
    int advances = 0;    // steps in which the position changed
    int stepsToIdle = 0; // steps until `moving` was clear again
};

// Expects a mover that started at (2, 1, 0) and has just been told to move. The step that clears
// `moving` counts in stepsToIdle but not in advances, even if it shifts the object. The limit of
// 200 makes an endless move fail the test instead of hanging it.
Advances CountAdvances(LevelHarness& run, GridMover& m) {
    Advances a;
    Vec3 last = m.Object().transform.Position();
    if (last != Vec3(2, 1, 0)) ++a.advances; // the first advance comes inside Move
    while (m.moving && a.stepsToIdle < 200) {
        run.Steps(1);
        ++a.stepsToIdle;
        const Vec3 now = m.Object().transform.Position();
        if (now != last && m.moving) ++a.advances;
        last = now;
    }
    return a;
}

TEST(GridMover_move, oneCell_takesTwentyFiveOrThirtyThreeAdvancesAndSnaps) {
    struct Case {
        float speed;
        int advances, steps;
    };
    // A step is 0.02 s, so speed 2 covers 0.04 and needs 25 advances. At 1.5, 33 advances of 0.03
    // reach 0.99 and the closing step does the rest. At 4, 12 advances of 0.08 reach only 0.96, so
    // it takes a 13th.
    for (const Case c : {Case{2, 25, 25}, Case{1.5f, 33, 33}, Case{4, 13, 13}}) {
        LevelHarness run(ROOM);
        ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
        GridMover& m = Make(run, {2, 1, 0});
        m.Move("RIGHT", c.speed);
        EXPECT_TRUE(m.moving);
        const Advances a = CountAdvances(run, m);
        EXPECT_EQ(a.advances, c.advances) << c.speed;
        EXPECT_EQ(a.stepsToIdle, c.steps) << c.speed;
        EXPECT_EQ(m.Object().transform.Position(), Vec3(3, 1, 0)) << c.speed;
    }
}

TEST(GridMover_move, toTheOwnCell_endsAtOnce) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded());
    GridMover& m = Make(run, {2, 1, 0});
    // Two NONE directions make the own cell the target, so `moving` is already clear when Move
    // returns.
    m.Move("NONE", "NONE", 2);
    EXPECT_FALSE(m.moving);
    EXPECT_EQ(m.currentDirection, "NONE");
}

TEST(GridMover_position, aMovingObject_isInTheCellItEnters) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded());
    GridMover& right = Make(run, {2, 1, 0}, "right");
    GridMover& left = Make(run, {5, 1, 0}, "left");
    GridMover& diagonal = Make(run, {3, 2, 0}, "diagonal");
    right.Move("RIGHT", 0.025f); // 0.0005 per step: still within tolerance of its start
    left.Move("LEFT", 2);
    // Leads from (3, 2) to (2, 3), a wall cell of ROOM: Move does not refuse it.
    diagonal.Move("UP", "LEFT", 2);
    EXPECT_EQ(right.GridPosition(), Vec3(2, 1, 0));
    EXPECT_EQ(left.GridPosition(), Vec3(4, 1, 0)); // found in its destination from the start
    EXPECT_EQ(diagonal.GridPosition(), Vec3(2, 3, 0));
    run.Steps(2); // 0.0015 from the start: past the tolerance
    EXPECT_EQ(right.GridPosition(), Vec3(3, 1, 0));
    // The queries see them there too.
    GridObject& probe = Make<GridObject>(run, {3, 1, 0}, "probe");
    EXPECT_EQ(probe.GetCellObject<GridMover>({}), std::vector<GridMover*>{&right});
    EXPECT_EQ(probe.GetCellObject<GridMover>({"LEFT", "UP", "UP"}), std::vector<GridMover*>{&diagonal});
    EXPECT_EQ(probe.GetCellObject<GridMover>({"RIGHT"}), std::vector<GridMover*>{&left});
}

TEST(GridMover_settle, halfwayBetweenCells_settlesIntoTheCellItWasEntering) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded());
    GridMover& m = Make(run, {2, 1, 0});
    m.Move("RIGHT", 2);
    run.Steps(11); // 12 advances: 0.48 across
    m.StopAllRoutines();
    // Rounding x = 2.48 would give cell 2; settling follows the direction of travel and ends in 3.
    m.SettleToGrid(2);
    EXPECT_EQ(m.currentDirection, "RIGHT");
    run.StepsUntil([&] { return !m.moving; }, 100);
    EXPECT_EQ(m.Object().transform.Position(), Vec3(3, 1, 0));
}

TEST(GridMover_checks, cellTests_countTilesObjectsAndTheAskerAsThePartsSay) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    GridMover& m = Make(run, {6, 2, 0});
    GridObject& belt = Make<GridObject>(run, {6, 1, 0}, "belt");
    belt.conveyor = "RIGHT";
    GridObject& crate = Make<GridObject>(run, {3, 1, 0}, "crate");
    crate.solid = true;
    crate.floor = true;

    EXPECT_EQ(m.CheckConveyor({"DOWN"}), "LEFT"); // the tile wins over the object
    EXPECT_EQ(m.CheckConveyor({"DOWN", "RIGHT"}), "NONE");
    belt.conveyor = "sideways";
    EXPECT_EQ(m.CheckConveyor({"DOWN", "LEFT", "LEFT", "LEFT"}), "NONE");
    EXPECT_TRUE(m.CheckSolid({"DOWN", "DOWN"}));
    EXPECT_TRUE(m.CheckFloor({"DOWN", "LEFT", "LEFT", "LEFT"}));
    EXPECT_TRUE(m.CheckSolid({"DOWN", "LEFT", "LEFT", "LEFT"}));
    EXPECT_FALSE(m.CheckSolid({}));
    m.solid = true;
    EXPECT_TRUE(m.CheckSolid({})); // the asker's own flag counts in its own cell
    EXPECT_TRUE(m.CheckWaterTile({"LEFT", "LEFT", "LEFT"}));
    EXPECT_FALSE(m.CheckWaterTile({}));
    m.conveyor = "LEFT";
    crate.conveyor = "RIGHT";
    EXPECT_FALSE(m.CheckWaterTile({"DOWN"})); // objects never make water
    EXPECT_EQ(m.CheckConveyor({}), "LEFT");
    EXPECT_FALSE(m.CheckUpdraftTile({}));
    EXPECT_FALSE(m.CheckUnblockable({}));
    // Two cells down is the bottom wall, which is solid but not metal.
    EXPECT_FALSE(m.CheckMetal({"DOWN", "DOWN"}));
}

} // namespace
} // namespace vx::test
