/*
 * Checks the ground rules that grid objects build on: how direction names turn, how a list of them
 * leads from an object's cell to another, and how objects and tiles are looked up in that cell.
 * The direction tables are tested on their own; the other tests load ROOM into a harness and place
 * objects with Make. Every query starts from the asking object's own cell, so an empty list means
 * that cell.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/level/controller/Level.h"
#include "game/level/grid/Directions.h"
#include "game/level/grid/GridMover.h"
#include "game/level/tiles/LevelTile.h"
#include "game/level/tiles/TerrainTile.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// The last string is y = 0, so the open floor is y 1 to 2 between walls at y 0 and 3, and the
// water covers x 2 to 3 of both floor rows.
const char* ROOM = R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
    "tiles":   ["########",
                "#      #",
                "#G     #",
                "########"],
    "terrain": ["        ",
                "  ~~   .",
                "  ~~   .",
                "        "] })";

/// A grid object of its own below the level tile map, made where it stands.
template <class T = GridObject> T& Make(LevelHarness& run, Vec3 at, const std::string& name = "thing") {
    SceneObject* o = run.GetEngine().GetWorld().CreateObject(name, &run.GetLevel().tiles->Object());
    o->transform.SetPosition(at);
    return *o->AddComponent<T>();
}

TEST(Directions, tables_rotateAndFlipAndGiveNoneForAnythingElse) {
    struct Row {
        std::string d, cw, ccw, flip;
    };
    // The names are case-sensitive: "up" is treated like any unknown string and gives NONE, not
    // RIGHT.
    const std::vector<Row> rows = {{"UP", "RIGHT", "LEFT", "DOWN"},  {"RIGHT", "DOWN", "UP", "LEFT"},
                                   {"DOWN", "LEFT", "RIGHT", "UP"},  {"LEFT", "UP", "DOWN", "RIGHT"},
                                   {"NONE", "NONE", "NONE", "NONE"}, {"up", "NONE", "NONE", "NONE"},
                                   {"", "NONE", "NONE", "NONE"}};
    for (const Row& r : rows) {
        EXPECT_EQ(RotateCW(r.d), r.cw) << r.d;
        EXPECT_EQ(RotateCCW(r.d), r.ccw) << r.d;
        EXPECT_EQ(Flip(r.d), r.flip) << r.d;
        EXPECT_EQ(Rotate(r.d, true), r.cw) << r.d;
        EXPECT_EQ(Rotate(r.d, false), r.ccw) << r.d;
    }
}

TEST(GridObject_position, directions_nameCellsFromTheOwnCell) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    // The cell is found by rounding down, not to the nearest: y = 1.7 belongs to row 1.
    GridObject& o = Make(run, {3.4f, 1.7f, 0});
    struct Case {
        DirectionList dirs;
        Vec3 expected;
    };
    // Directions add up one cell each, and NONE or an unknown name adds nothing. The result is not
    // held inside the map: two steps down from y = 1 give -1, and five to the right from x = 3
    // give 8, past the last column 7.
    const std::vector<Case> cases = {{{}, {3, 1, 0}},
                                     {{"NONE"}, {3, 1, 0}},
                                     {{"UP", "UP"}, {3, 3, 0}},
                                     {{"UP", "LEFT"}, {2, 2, 0}},
                                     {{"DOWN", "DOWN"}, {3, -1, 0}},
                                     {{"sideways"}, {3, 1, 0}},
                                     {{"RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "UP"}, {8, 2, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(o.GridPosition(c.dirs), c.expected);
    o.SnapToGrid();
    EXPECT_EQ(o.Object().transform.Position(), Vec3(3, 1, 0));
}

TEST(GridObject_queries, objectQueries_findActiveObjectsOfTheCellIncludingTheAsker) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    GridObject& asker = Make(run, {3, 1, 0}, "asker");
    GridObject& above = Make(run, {3.5f, 2.5f, 0}, "above");
    GridMover& mover = Make<GridMover>(run, {3, 2, 0}, "mover");
    // Shares the cell (3, 2) with `above` and `mover`, so only its being inactive keeps it out of
    // the results.
    GridObject& hidden = Make(run, {3, 2, 0}, "hidden");
    hidden.Object().SetActive(false);

    EXPECT_EQ(asker.GetCellObject<GridObject>({}), std::vector<GridObject*>{&asker});
    // Asking for the base type also finds the GridMover. The vectors are compared in order, so the
    // result must follow the order in which the objects were made.
    EXPECT_EQ(asker.GetCellObject<GridObject>({"UP"}), (std::vector<GridObject*>{&above, &mover}));
    EXPECT_EQ(asker.GetCellObject<GridMover>({"UP"}), std::vector<GridMover*>{&mover});
    EXPECT_TRUE(asker.CheckCellObject<GridMover>({"UP"}));
    EXPECT_FALSE(asker.CheckCellObject<GridMover>({}));
    EXPECT_TRUE(asker.GetCellObject<GridObject>({"UP", "UP"}).empty());

    run.GetLevel().useCellIndex = false; // the plain scan says the same
    EXPECT_EQ(asker.GetCellObject<GridObject>({"UP"}), (std::vector<GridObject*>{&above, &mover}));
    EXPECT_EQ(asker.GetCellObject<GridObject>({}), std::vector<GridObject*>{&asker});
}

TEST(GridObject_queries, tileQueries_giveTheTileOnlyAsItsOwnType) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    // Stands on water with no level tile in its own cell and the bottom wall below it, so the two
    // maps give different answers for the same directions. Without a map argument, the queries
    // read the level tiles.
    GridObject& o = Make(run, {2, 1, 0});
    Tilemap* terrain = run.GetLevel().terrain.Get();
    EXPECT_TRUE(o.CheckCellTile({"DOWN"}));
    EXPECT_FALSE(o.CheckCellTile({}));
    EXPECT_NE(o.GetCellTile<LevelTile>({"DOWN"}), nullptr);
    EXPECT_NE(o.GetCellTile<TerrainTile>(terrain, {}), nullptr);
    EXPECT_EQ(o.GetCellTile<LevelTile>(terrain, {}), nullptr); // a TerrainTile asked for as a LevelTile
    EXPECT_EQ(o.GetCellTile<TerrainTile>({"DOWN"}), nullptr);
    EXPECT_TRUE(o.CheckCellTile(terrain, {"UP"}));
    EXPECT_FALSE(o.CheckCellTile(nullptr, {"UP"}));
}

} // namespace
} // namespace vx::test
