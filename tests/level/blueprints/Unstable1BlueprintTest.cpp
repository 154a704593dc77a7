// The first unstable blueprint on fixture levels: one cell of hover past an edge,
// and the forward drift while sinking in water.

#include <gtest/gtest.h>

#include "game/level/blueprints/Unstable1Blueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Unstable1, KindMovesTest,
    ::testing::Values(
        // One cell into the air past the edge at 1.5, then the fall.
        KindMoveCase{"Unstable1Blueprint",
                     "hoversOneCellPastAnEdge",
                     {"#########", "#G      #", "####    #", "#       #", "#########"},
                     {},
                     {2, 3},
                     {{{2, 3}, "RIGHT", 2.0f},
                      {{3, 3}, "RIGHT", 2.0f},
                      {{4, 3}, "RIGHT", 1.5f},
                      {{5, 3}, "DOWN", 4.0f},
                      {{5, 2}, "DOWN", 4.0f},
                      {{5, 1}, "RIGHT", 2.0f}}},
        // Over the edge one cell, down into the pool, then forward and down at 2.5 while sinking.
        KindMoveCase{"Unstable1Blueprint",
                     "driftsWhileSinking",
                     {"########", "#G     #", "###    #", "#      #", "#      #", "########"},
                     {"........", "........", "...~~~~.", "...~~~~.", "...~~~~.", "........"},
                     {2, 4},
                     {{{2, 4}, "RIGHT", 2.0f},
                      {{3, 4}, "RIGHT", 1.5f},
                      {{4, 4}, "DOWN", 4.0f},
                      {{4, 3}, "RIGHT+DOWN", 2.5f},
                      {{5, 2}, "RIGHT+DOWN", 2.5f},
                      {{6, 1}, "LEFT", 2.0f}}}),
    KindMoveCaseName);

} // namespace
} // namespace vx::test
