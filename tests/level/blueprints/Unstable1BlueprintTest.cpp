// The first unstable blueprint on fixture levels: one cell of hover past an edge,
// and the forward drift while sinking in water.

#include <gtest/gtest.h>

#include "game/level/blueprints/Unstable1Blueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

struct Unstable1Case {
    const char* name;
    std::vector<std::string> tiles, terrain;
    Vec2i start;
    std::vector<KMove> moves;
    friend void PrintTo(const Unstable1Case& c, std::ostream* os) { *os << c.name; }
};

class Unstable1Test : public ::testing::TestWithParam<Unstable1Case> {};

TEST_P(Unstable1Test, Unstable1Blueprint_startsTheseMoves) {
    const Unstable1Case& c = GetParam();
    BFixture level(Map(c.tiles, c.terrain));
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    Blueprint* b = PlaceKind(level, "Unstable1Blueprint", c.start);
    ASSERT_NE(dynamic_cast<Unstable1Blueprint*>(b), nullptr);
    EXPECT_EQ(Moves(level, *b, c.moves.size()), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unstable1Test,
    ::testing::Values(
        // One cell into the air past the edge at 1.5, then the fall.
        Unstable1Case{"hoversOneCellPastAnEdge",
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
        Unstable1Case{"driftsWhileSinking",
                      {"########", "#G     #", "###    #", "#      #", "#      #", "########"},
                      {"........", "........", "...~~~~.", "...~~~~.", "...~~~~.", "........"},
                      {2, 4},
                      {{{2, 4}, "RIGHT", 2.0f},
                       {{3, 4}, "RIGHT", 1.5f},
                       {{4, 4}, "DOWN", 4.0f},
                       {{4, 3}, "RIGHT+DOWN", 2.5f},
                       {{5, 2}, "RIGHT+DOWN", 2.5f},
                       {{6, 1}, "LEFT", 2.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::test
