// The magnetic blueprint on fixture levels: along a metal ceiling over a gap,
// the fall where the metal ends, and the ride under a metal conveyor.

#include <gtest/gtest.h>

#include "engine/world/Animator.h"
#include "game/level/blueprints/MagneticBlueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

TEST(Magnetic, MagneticBlueprint_underMetalOverAGap_movesAlongItAndFallsWhereItEnds) {
    // Metal from x = 3 to x = 5 above the walkway at y = 3; no floor from x = 3 to x = 6.
    LevelHarness level(Map({"#########", "###MMM###", "#G      #", "###    ##", "#       #", "#########"}));
    auto* b = PlaceKindAs<MagneticBlueprint>(level, "MagneticBlueprint", {2, 3});
    ASSERT_NE(b, nullptr);
    const std::vector<KMove> expected = {{{2, 3}, "RIGHT", 2.0f},
                                         {{3, 3}, "RIGHT", 1.5f},
                                         {{4, 3}, "RIGHT", 1.5f},
                                         {{5, 3}, "RIGHT", 1.5f},
                                         {{6, 3}, "DOWN", 4.0f}};
    EXPECT_EQ(Moves(level, *b, 5), expected);
    EXPECT_TRUE(b->falling);
}

TEST(Magnetic, MagneticBlueprint_underAConveyorWhoseTopRunsRight_isCarriedLeft) {
    LevelHarness level(Map({"########", "##}}}}##", "#G     #", "########"}));
    auto* b = PlaceKindAs<MagneticBlueprint>(level, "MagneticBlueprint", {4, 1}, "RIGHT");
    const std::vector<KMove> expected = {
        {{4, 1}, "LEFT", 3.5f}, {{3, 1}, "LEFT", 3.5f}, {{2, 1}, "LEFT", 3.5f}};
    EXPECT_EQ(Moves(level, *b, 3), expected);
    EXPECT_EQ(b->facing, "LEFT");
    EXPECT_TRUE(b->stateMachine->GetBool("magnetic"));
}

} // namespace
} // namespace vx::test
