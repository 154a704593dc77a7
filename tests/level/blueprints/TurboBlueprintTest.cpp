// The turbo blueprint on fixture levels: the moves it starts against and along
// conveyors and off an edge.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/level/blueprints/TurboBlueprint.h"
#include "game/level/effects/DiscardedBlueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

struct TurboCase {
    const char* name;
    std::vector<std::string> tiles;
    Vec2i start;
    std::vector<KMove> moves;
    friend void PrintTo(const TurboCase& c, std::ostream* os) { *os << c.name; }
};

class TurboTest : public ::testing::TestWithParam<TurboCase> {};

TEST_P(TurboTest, TurboBlueprint_startsTheseMoves) {
    const TurboCase& c = GetParam();
    BFixture level(Map(c.tiles));
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    auto* b = PlaceKindAs<TurboBlueprint>(level, "TurboBlueprint", c.start);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Moves(level, *b, c.moves.size()), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Table, TurboTest,
                         ::testing::Values(
                             // Across a conveyor running left, at 1 cell per second, then walking on.
                             TurboCase{"againstConveyor",
                                       {"#########", "#G      #", "###<<<###", "#########"},
                                       {2, 2},
                                       {{{2, 2}, "RIGHT", 2.0f},
                                        {{3, 2}, "RIGHT", 1.0f},
                                        {{4, 2}, "RIGHT", 1.0f},
                                        {{5, 2}, "RIGHT", 1.0f},
                                        {{6, 2}, "RIGHT", 2.0f}}},
                             // Against a conveyor that ends at a wall two high: carried back at 3.5.
                             TurboCase{"againstConveyorBlocked",
                                       {"#######", "#G  ###", "#   ###", "##<<###", "#######"},
                                       {3, 2},
                                       {{{3, 2}, "LEFT", 3.5f}, {{2, 2}, "LEFT", 3.5f}}},
                             // Along a conveyor running its way: ridden at 3.5.
                             TurboCase{
                                 "alongConveyor",
                                 {"#########", "#G      #", "##>>>####", "#########"},
                                 {2, 2},
                                 {{{2, 2}, "RIGHT", 3.5f}, {{3, 2}, "RIGHT", 3.5f}, {{4, 2}, "RIGHT", 3.5f}}},
                             // Off an edge: forward and down at walking speed, then straight down at 4.
                             TurboCase{"diagonalRunOff",
                                       {"#########", "#G      #", "####    #", "#       #", "#########"},
                                       {2, 3},
                                       {{{2, 3}, "RIGHT", 2.0f},
                                        {{3, 3}, "RIGHT", 2.0f},
                                        {{4, 3}, "RIGHT+DOWN", 2.0f},
                                        {{5, 2}, "DOWN", 4.0f},
                                        {{5, 1}, "RIGHT", 2.0f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Turbo, TurboBlueprint_onAConveyor_postponesADiscard) {
    BFixture level(Map({"#########", "#G      #", "###<<<###", "#########"}));
    Blueprint* b = PlaceKind(level, "TurboBlueprint", {3, 2});
    b->SetDiscard();
    level.Steps(99); // two cells at 1 cell per second across the conveyor
    EXPECT_EQ(level.Blueprints().size(), 1u);
    level.StepsUntil([&] { return level.Blueprints().empty(); }, 100);
    // Scrapped at its first decision off the conveyor.
    const auto wrecks = level.GetEngine().GetWorld().FindComponents<DiscardedBlueprint>();
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(BFixture::CellOf(*wrecks.front()), Vec2i(6, 2));
}

} // namespace
} // namespace vx::test
