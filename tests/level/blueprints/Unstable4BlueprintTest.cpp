// The fourth unstable blueprint on fixture levels: teleports through a long
// drop and along a conveyor run, an ordinary fall over a drop of one cell.

#include <gtest/gtest.h>

#include "engine/world/Animator.h"
#include "game/level/blueprints/Unstable4Blueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

struct TeleportCase {
    const char* name;
    std::vector<std::string> tiles;
    Vec2i start;
    Vec2i reappears;
    friend void PrintTo(const TeleportCase& c, std::ostream* os) { *os << c.name; }
};

class Unstable4Test : public ::testing::TestWithParam<TeleportCase> {};

TEST_P(Unstable4Test, Unstable4Blueprint_teleport_reappearsOnTheLastCellBeforeTheFirstSolidOne) {
    const TeleportCase& c = GetParam();
    LevelHarness level(Map(c.tiles));
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    auto* b = PlaceKindAs<Unstable4Blueprint>(level, "Unstable4Blueprint", c.start);
    ASSERT_NE(b, nullptr);
    level.StepsUntil([&] { return b->stateMachine->IsInState("TeleportOut"); }, 200);
    EXPECT_FALSE(b->Ready());
    // The teleport-out animation, four frames at 16 per second (12.5 steps), then the jump.
    EXPECT_EQ(level.StepsUntil([&] { return b->stateMachine->IsInState("TeleportIn"); }, 50), 12);
    EXPECT_EQ(LevelHarness::CellOf(*b), c.reappears);
    EXPECT_FALSE(b->moving);
    EXPECT_FALSE(b->falling);
    EXPECT_FALSE(b->Ready());
    EXPECT_EQ(level.StepsUntil([&] { return b->Ready(); }, 50), 12);
    level.Steps(30);
    EXPECT_EQ(level.Sounds().Count("blueprintLand"), 0); // a teleport is no fall
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unstable4Test,
    ::testing::Values(
        // Off a ledge over a drop of five cells onto the ground.
        TeleportCase{"fiveCellDrop",
                     {"#######", "#G    #", "#### ##", "#### ##", "#### ##", "#### ##", "#### ##", "#######"},
                     {2, 6},
                     {4, 1}},
        // Along a conveyor run, up to the wall at its end.
        TeleportCase{
            "conveyorRun", {"##########", "#G     ###", "#>>>>>>###", "##########"}, {2, 2}, {6, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Unstable4, Unstable4Blueprint_dropOfOneCell_fallsNormally) {
    LevelHarness level(Map({"#######", "#G    #", "#### ##", "#######"}));
    auto* b = PlaceKindAs<Unstable4Blueprint>(level, "Unstable4Blueprint", {2, 2});
    const std::vector<KMove> expected = {
        {{2, 2}, "RIGHT", 2.0f}, {{3, 2}, "RIGHT", 2.0f}, {{4, 2}, "DOWN", 4.0f}, {{4, 1}, "UP", 1.5f}};
    EXPECT_EQ(Moves(level, *b, 4), expected); // lands and steps up onto the wall beyond
    EXPECT_EQ(level.Sounds().Count("blueprintLand"), 1);
    EXPECT_EQ(b->teleportDirection, "NONE");
}

} // namespace
} // namespace vx::test
