/*
 * Checks the cell index against a plain scan of the tile map, which serves as the reference. Crowd
 * fills a busy room with blueprints, and Disagreement compares both lookups cell by cell while
 * they move. A second test runs the level once with each lookup and compares where the blueprints
 * end up. The last one covers removal and objects that are not below the tile map.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/grid/CellIndex.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// Walls, steps, a pit, conveyors both ways, a platform and water: blueprints
// walk, step, turn, fall, ride and crowd into the same cells.
const char* BUSY = R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
    "tiles":   ["##############################",
                "#                            #",
                "#          -----             #",
                "#   #             >>>>       #",
                "#   ##    ###          <<<<  #",
                "#G  ###      #   #          ##",
                "#######  ####### ###### ######",
                "#                            #",
                "##############################"],
    "terrain": ["                              ",
                "                              ",
                "                              ",
                "                              ",
                "                              ",
                "                              ",
                "                              ",
                "   ~~~~~~~~                   ",
                "                              "] })";

/// Blueprints placed over the room as the generator would release them.
void Crowd(LevelHarness& run, int count) {
    Engine& engine = run.GetEngine();
    Generator& generator = run.GetGenerator();
    auto blueprint = engine.Assets().Load<Template>("prefabs/level/Blueprint");
    for (int i = 0; i < count; ++i) {
        // x runs from 2 to 27 and y is 1 for even i and 4 for odd i; i = 5 gives x = 2 + 35 % 26 =
        // 11, y = 1 + 15 % 6 = 4. The pattern repeats after 26, so with 80 blueprints numbers 0,
        // 26, 52 and 78 all start in cell (2, 1).
        const Vec3 at(static_cast<float>(2 + (i * 7) % 26), static_cast<float>(1 + (i * 3) % 6), 0);
        SceneObject* made = blueprint->Instantiate(engine, &generator.Object(), at);
        auto* b = made->GetComponent<Blueprint>();
        b->facing = i % 2 ? "LEFT" : "RIGHT";
        b->Spawn();
        generator.activeBlueprints.emplace_back(b);
    }
}

/// Every cell of the room and a margin, asked both ways; the first difference, or "".
std::string Disagreement(LevelHarness& run) {
    Tilemap& map = *run.GetLevel().tiles;
    // The room covers x 0 to 29 and y 0 to 8, so this goes two cells past it on each side.
    for (int y = -2; y < 11; ++y)
        for (int x = -2; x < 32; ++x) {
            std::vector<GridObject*> indexed, scanned;
            run.GetLevel().Cells().Collect({x, y}, map.Object(), indexed);
            CellIndex::Scan({x, y}, map, scanned);
            // Vectors compare element by element, so the same objects in another order count as a
            // difference too.
            if (indexed != scanned)
                return "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): index " +
                       std::to_string(indexed.size()) + ", scan " + std::to_string(scanned.size());
        }
    return "";
}

TEST(CellIndex_busyLevel, indexAndScan_giveTheSameObjectsInTheSameOrderThroughout) {
    LevelHarness run(BUSY);
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Crowd(run, 80);
    int crowdedCells = 0;
    for (int frame = 0; frame < 600; ++frame) {
        run.Steps(1);
        // Comparing the whole room is costly, so it is done in every seventh frame, 86 times in
        // 600.
        if (frame % 7) continue;
        ASSERT_EQ(Disagreement(run), "") << "after " << frame + 1 << " frames";
        for (Blueprint* b : run.Blueprints())
            crowdedCells += b->GetCellObject<Blueprint>({}).size() > 1 ? 1 : 0;
    }
    // Without a shared cell in the run, the comparison would say nothing about order.
    EXPECT_GT(crowdedCells, 0); // the order of several objects in one cell was put to the test
}

TEST(CellIndex_busyLevel, theSameLevelRunWithTheScan_endsInTheSameCells) {
    auto finalCells = [](bool useIndex) {
        LevelHarness run(BUSY);
        EXPECT_TRUE(run.Loaded());
        // Set before the crowd is placed, so that the whole run uses one kind of lookup.
        run.GetLevel().useCellIndex = useIndex;
        Crowd(run, 80);
        // 800 steps of 0.02 s are 16 s, far short of the 1000 s first delay, so the generator adds
        // no blueprint of its own.
        run.Steps(800);
        std::vector<std::pair<int, int>> cells;
        for (Blueprint* b : run.Blueprints()) {
            const Vec2i c = LevelHarness::CellOf(*b);
            cells.emplace_back(c.x, c.y);
        }
        return cells;
    };
    const auto indexed = finalCells(true);
    EXPECT_EQ(indexed, finalCells(false));
    // Two empty lists would also be equal.
    EXPECT_FALSE(indexed.empty());
}

TEST(CellIndex_lifecycle, removedObjectsAndObjectsOutsideTheMap_areNotFound) {
    LevelHarness run(BUSY);
    ASSERT_TRUE(run.Loaded());
    World& world = run.GetEngine().GetWorld();
    Tilemap& map = *run.GetLevel().tiles;
    SceneObject* a = world.CreateObject("a", &map.Object());
    a->transform.SetPosition({5, 7, 0});
    GridObject& ga = *a->AddComponent<GridObject>();
    SceneObject* outside = world.CreateObject("outside");
    outside->transform.SetPosition({5, 7, 0});
    outside->AddComponent<GridObject>(); // not below the tile map: never found
    // Both objects stand at the same position, yet just the one below the map is found. A lookup
    // with no offset includes the asking object itself.
    EXPECT_EQ(ga.GetCellObject<GridObject>({}), std::vector<GridObject*>{&ga});
    const std::size_t before = run.GetLevel().Cells().ObjectCount();
    world.RemoveNow(a);
    EXPECT_EQ(run.GetLevel().Cells().ObjectCount(), before - 1);
    // The scan no longer sees the removed object, so an entry left in the index would show up
    // here.
    EXPECT_EQ(Disagreement(run), "");
}

} // namespace
} // namespace vx::test
