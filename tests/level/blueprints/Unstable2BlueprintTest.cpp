// The second unstable blueprint on fixture levels: no step up, against every
// conveyor, and the mirrored picture.

#include <gtest/gtest.h>

#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Unstable2Blueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

INSTANTIATE_TEST_SUITE_P(Unstable2, KindMovesTest,
                         ::testing::Values(
                             // A wall one cell high that the basic blueprint climbs turns it back.
                             KindMoveCase{"Unstable2Blueprint",
                                          "neverStepsUp",
                                          {"#######", "#G    #", "#   # #", "#######"},
                                          {3, 1},
                                          {{{3, 1}, "LEFT", 2.0f}}},
                             // A conveyor running its way turns it round and it walks against it at 1.
                             KindMoveCase{
                                 "Unstable2Blueprint",
                                 "againstAConveyorRunningItsWay",
                                 {"#########", "#G      #", "###>>>###", "#########"},
                                 {2, 2},
                                 {{{2, 2}, "RIGHT", 2.0f}, {{3, 2}, "LEFT", 1.0f}, {{2, 2}, "LEFT", 2.0f}}},
                             // One running against it: it faces that way and walks on against it at 1.
                             KindMoveCase{"Unstable2Blueprint",
                                          "againstAConveyorRunningAgainstIt",
                                          {"#########", "#G      #", "###<<<###", "#########"},
                                          {2, 2},
                                          {{{2, 2}, "RIGHT", 2.0f},
                                           {{3, 2}, "RIGHT", 1.0f},
                                           {{4, 2}, "RIGHT", 1.0f},
                                           {{5, 2}, "RIGHT", 1.0f},
                                           {{6, 2}, "RIGHT", 2.0f}}}),
                         KindMoveCaseName);

TEST(Unstable2, Unstable2Blueprint_facingRight_isDrawnMirrored) {
    LevelHarness level(Map({"#######", "#G    #", "#######"}));
    Blueprint* b = PlaceKind(level, "Unstable2Blueprint", {2, 1});
    level.Steps(1);
    EXPECT_EQ(b->facing, "RIGHT");
    EXPECT_TRUE(b->sprite->flipX);
    b->facing = "LEFT";
    b->CheckFlip();
    EXPECT_FALSE(b->sprite->flipX);
}

} // namespace
} // namespace vx::test
