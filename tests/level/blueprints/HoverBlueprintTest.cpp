// The hover blueprint on fixture levels: level flight over a gap until a wall,
// the fall from there, rising in rising air, and no conversion or discard in flight.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/level/blueprints/HoverBlueprint.h"
#include "game/level/controller/Level.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

// A gap from x = 3 to x = 6 below the walkway at y = 3, a wall across it at x = 7.
const std::vector<std::string> GAP = {"##########", "#G     # #", "###      #", "#        #", "##########"};

// A cell at 2 cells per second takes 25 steps, at 1.5 33, at 4 13.
TEST(Hover, HoverBlueprint_overAGap_fliesLevelUntilAWallThenFallsFromThere) {
    FixtureLevel wanted = Map(GAP);
    LevelHarness level(wanted);
    auto* b = PlaceKindAs<HoverBlueprint>(level, "HoverBlueprint", {2, 3});
    ASSERT_NE(b, nullptr);
    level.Steps(25 + 1); // walks off the edge into (3, 3) and hovers on
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(4, 3));
    EXPECT_FALSE(b->falling);
    EXPECT_FLOAT_EQ(b->currentSpeed, 1.5f);
    const int falls = level.StepsUntil([&] { return b->falling; }, 300);
    EXPECT_EQ(falls, 3 * 33);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(6, 2)); // straight down from (6, 3)
    level.Steps(13);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(6, 1));
    EXPECT_TRUE(b->falling);
}

TEST(Hover, HoverBlueprint_whileHovering_refusesConversionAndPostponesDiscard) {
    FixtureLevel wanted = Map(GAP);
    wanted.upgradeCounts = {1};
    LevelHarness level(wanted);
    level.Toggles().selected = 0;
    auto* b = PlaceKindAs<HoverBlueprint>(level, "HoverBlueprint", {2, 3});
    level.Steps(25 + 10);
    b->OnTouchDown();
    EXPECT_EQ(level.Sounds().OverlayCount("blueprintUpgradeInvalid"), 1);
    b->SetDiscard();
    level.Steps(3 * 33);
    EXPECT_EQ(level.Blueprints().size(), 1u);
    EXPECT_EQ(level.GetLevel().upgradeCounts.at(0), 1);
    // Standing on the floor after its fall, it is scrapped.
    level.StepsUntil([&] { return level.Blueprints().empty(); }, 200);
    EXPECT_TRUE(level.Blueprints().empty());
    EXPECT_EQ(level.Sounds().Count("blueprintDiscard"), 1);
}

TEST(Hover, HoverBlueprint_inRisingAir_risesDiagonallyWhereItCanAndStraightUpUnderAWallAhead) {
    // Rising air over a pit at x = 3..4 from y = 1 to y = 4; a wall at (5, 3).
    LevelHarness level(Map({"#######", "#     #", "#    ##", "#G    #", "###  ##", "#######"},
                           {".......", "...^^..", "...^^..", "...^^..", "...^^..", "......."}));
    auto* b = PlaceKindAs<HoverBlueprint>(level, "HoverBlueprint", {2, 2});
    level.Steps(25 + 1); // walks into (3, 2) over the pit, then rises up and forward at 1.5
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(4, 3));
    EXPECT_EQ(b->secondaryDirection, "RIGHT");
    EXPECT_FLOAT_EQ(b->currentSpeed, 1.5f);
    // The diagonal is √2 cells long: 48 advances at 1.5, two of them made already.
    EXPECT_EQ(level.StepsUntil([&] { return !b->moving; }, 100), 46);
    level.Steps(1);
    // (5, 3) is solid: straight up at 1.
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(4, 4));
    EXPECT_EQ(b->currentDirection, "UP");
    EXPECT_EQ(b->secondaryDirection, "NONE");
    EXPECT_FLOAT_EQ(b->currentSpeed, 1.0f);
    EXPECT_FALSE(b->falling);
}

} // namespace
} // namespace vx::test
