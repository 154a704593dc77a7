// The bridge blueprint on fixture levels: where the bridge forms, when, and what
// walks over it afterwards.

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "game/level/blueprints/BridgeBlueprint.h"
#include "game/level/devices/Generator.h"
#include "game/level/effects/Bridge.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

struct BridgeCase {
    const char* name;
    std::vector<std::string> tiles;
    Vec2i start;
    Vec2i bridgeCell;
    int stepsToStart; // steps until the bridge animation begins
    friend void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.name; }
};

class BridgeTest : public ::testing::TestWithParam<BridgeCase> {};

std::vector<Bridge*> Bridges(LevelHarness& level) {
    return level.GetEngine().GetWorld().FindComponents<Bridge>();
}

// Walking a cell is 25 steps, falling one 13; the bridge animation is four frames at 8 per second.
TEST_P(BridgeTest, BridgeBlueprint_walksOffEdge_becomesBridgeOneCellBelowAtItsNextDecision) {
    const BridgeCase& c = GetParam();
    LevelHarness level(Map(c.tiles));
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    auto* b = PlaceKindAs<BridgeBlueprint>(level, "BridgeBlueprint", c.start);
    ASSERT_NE(b, nullptr);
    const int started = level.StepsUntil([&] { return b->stateMachine->IsInState("Bridge"); }, 400);
    EXPECT_EQ(started, c.stepsToStart);
    EXPECT_EQ(LevelHarness::CellOf(*b), c.bridgeCell);
    EXPECT_FALSE(b->Ready());
    EXPECT_FALSE(b->UpgradeIdle());
    EXPECT_EQ(b->facing, "RIGHT");
    EXPECT_EQ(level.Sounds().Count("blueprintBridge"), 1);
    EXPECT_TRUE(Bridges(level).empty());
    level.Steps(25);
    ASSERT_EQ(Bridges(level).size(), 1u);
    EXPECT_EQ(LevelHarness::CellOf(*Bridges(level).front()), c.bridgeCell);
    EXPECT_TRUE(level.Blueprints().empty());
    EXPECT_TRUE(level.GetGenerator().activeBlueprints.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BridgeTest,
    ::testing::Values(
        // Down a drop of one cell: the bridge stands on the floor there, filling the hole.
        BridgeCase{"oneCellDrop",
                   {"#########", "#G      #", "#       #", "#### ####", "#########"},
                   {2, 2},
                   {4, 1},
                   2 * 25 + 13 + 1},
        // Over a deep drop it forms one cell down, in mid-air, before landing.
        BridgeCase{"deepDropFormsInMidAir",
                   {"#########", "#G      #", "#       #", "####  ###", "####  ###", "#########"},
                   {2, 3},
                   {4, 2},
                   2 * 25 + 13 + 1},
        // An unblockable first cell: it lands there, walks on and bridges at the next edge.
        BridgeCase{"unblockableCellPostpones",
                   {"##########", "#G       #", "###u     #", "######.###", "##########"},
                   {2, 3},
                   {6, 1},
                   25 + 13 + 3 * 25 + 13 + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bridge, BridgeBlueprint_unblockableCellWithNoFloor_fallsOnAndDoesNotBridgeUntilANewFall) {
    // The first fall cell is unblockable with nothing below: the next DoFall clears
    // `bridging`, so it passes the cell below too and lands on the floor.
    LevelHarness level(Map({"#########", "#G      #", "###u#####", "###.#####", "#########"}));
    auto* b = PlaceKindAs<BridgeBlueprint>(level, "BridgeBlueprint", {2, 3});
    level.Steps(25 + 13 + 13 + 2);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(3, 1));
    EXPECT_FALSE(b->bridging);
    EXPECT_TRUE(Bridges(level).empty());
    EXPECT_EQ(level.Sounds().Count("blueprintBridge"), 0);
}

TEST(Bridge, BridgeBlueprint_bridgeFillsHole_nextBlueprintWalksAcrossIt) {
    LevelHarness level(Map({"##########", "#G       #", "#        #", "#### #####", "##########"}));
    PlaceKind(level, "BridgeBlueprint", {2, 2});
    level.Steps(2 * 25 + 13 + 1 + 25);
    ASSERT_EQ(Bridges(level).size(), 1u);
    Blueprint* walker = level.Place({2, 2});
    level.Steps(4 * 25);
    EXPECT_EQ(LevelHarness::CellOf(*walker), Vec2i(6, 2));
    EXPECT_FALSE(walker->falling);
}

TEST(Bridge, BridgeBlueprint_isCurrentUpgrade_onlyForItsOwnTemplate) {
    LevelHarness level(Map({"#######", "#G    #", "#######"}));
    Blueprint* b = PlaceKind(level, "BridgeBlueprint", {2, 1});
    auto load = [&](const char* path) { return level.GetEngine().Assets().Load<Template>(path); };
    EXPECT_TRUE(b->IsCurrentUpgrade(load("prefabs/level/BridgeBlueprint")));
    EXPECT_FALSE(b->IsCurrentUpgrade(load("prefabs/level/Blueprint")));
    EXPECT_FALSE(level.Place({3, 1})->IsCurrentUpgrade(load("prefabs/level/BridgeBlueprint")));
}

} // namespace
} // namespace vx::test
