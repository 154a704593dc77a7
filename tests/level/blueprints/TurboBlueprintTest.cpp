// The turbo blueprint on fixture levels: the moves it starts against and along
// conveyors and off an edge.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/level/blueprints/TurboBlueprint.h"
#include "game/level/effects/DiscardedBlueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

INSTANTIATE_TEST_SUITE_P(Turbo, KindMovesTest,
                         ::testing::Values(
                             // Across a conveyor running left, at 1 cell per second, then walking on.
                             KindMoveCase{"TurboBlueprint",
                                          "againstConveyor",
                                          {"#########", "#G      #", "###<<<###", "#########"},
                                          {2, 2},
                                          {{{2, 2}, "RIGHT", 2.0f},
                                           {{3, 2}, "RIGHT", 1.0f},
                                           {{4, 2}, "RIGHT", 1.0f},
                                           {{5, 2}, "RIGHT", 1.0f},
                                           {{6, 2}, "RIGHT", 2.0f}}},
                             // Against a conveyor that ends at a wall two high: carried back at 3.5.
                             KindMoveCase{"TurboBlueprint",
                                          "againstConveyorBlocked",
                                          {"#######", "#G  ###", "#   ###", "##<<###", "#######"},
                                          {3, 2},
                                          {{{3, 2}, "LEFT", 3.5f}, {{2, 2}, "LEFT", 3.5f}}},
                             // Along a conveyor running its way: ridden at 3.5.
                             KindMoveCase{
                                 "TurboBlueprint",
                                 "alongConveyor",
                                 {"#########", "#G      #", "##>>>####", "#########"},
                                 {2, 2},
                                 {{{2, 2}, "RIGHT", 3.5f}, {{3, 2}, "RIGHT", 3.5f}, {{4, 2}, "RIGHT", 3.5f}}},
                             // Off an edge: forward and down at walking speed, then straight down at 4.
                             KindMoveCase{"TurboBlueprint",
                                          "diagonalRunOff",
                                          {"#########", "#G      #", "####    #", "#       #", "#########"},
                                          {2, 3},
                                          {{{2, 3}, "RIGHT", 2.0f},
                                           {{3, 3}, "RIGHT", 2.0f},
                                           {{4, 3}, "RIGHT+DOWN", 2.0f},
                                           {{5, 2}, "DOWN", 4.0f},
                                           {{5, 1}, "RIGHT", 2.0f}}}),
                         KindMoveCaseName);

TEST(Turbo, TurboBlueprint_onAConveyor_postponesADiscard) {
    LevelHarness level(Map({"#########", "#G      #", "###<<<###", "#########"}));
    Blueprint* b = PlaceKind(level, "TurboBlueprint", {3, 2});
    b->SetDiscard();
    level.Steps(99); // two cells at 1 cell per second across the conveyor
    EXPECT_EQ(level.Blueprints().size(), 1u);
    level.StepsUntil([&] { return level.Blueprints().empty(); }, 100);
    // Scrapped at its first decision off the conveyor.
    const auto wrecks = level.GetEngine().GetWorld().FindComponents<DiscardedBlueprint>();
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(LevelHarness::CellOf(*wrecks.front()), Vec2i(6, 2));
}

} // namespace
} // namespace vx::test
