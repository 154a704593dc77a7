// The second unstable blueprint on fixture levels: no step up, against every
// conveyor, and the mirrored picture.

#include <gtest/gtest.h>

#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Unstable2Blueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

struct Unstable2Case {
    const char* name;
    std::vector<std::string> tiles;
    Vec2i start;
    std::vector<KMove> moves;
    friend void PrintTo(const Unstable2Case& c, std::ostream* os) { *os << c.name; }
};

class Unstable2Test : public ::testing::TestWithParam<Unstable2Case> {};

TEST_P(Unstable2Test, Unstable2Blueprint_startsTheseMoves) {
    const Unstable2Case& c = GetParam();
    BFixture level(Map(c.tiles));
    Blueprint* b = PlaceKind(level, "Unstable2Blueprint", c.start);
    ASSERT_NE(dynamic_cast<Unstable2Blueprint*>(b), nullptr);
    EXPECT_EQ(Moves(level, *b, c.moves.size()), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unstable2Test,
    ::testing::Values(
        // A wall one cell high that the basic blueprint climbs turns it back.
        Unstable2Case{
            "neverStepsUp", {"#######", "#G    #", "#   # #", "#######"}, {3, 1}, {{{3, 1}, "LEFT", 2.0f}}},
        // A conveyor running its way turns it round and it walks against it at 1.
        Unstable2Case{"againstAConveyorRunningItsWay",
                      {"#########", "#G      #", "###>>>###", "#########"},
                      {2, 2},
                      {{{2, 2}, "RIGHT", 2.0f}, {{3, 2}, "LEFT", 1.0f}, {{2, 2}, "LEFT", 2.0f}}},
        // One running against it: it faces that way and walks on against it at 1.
        Unstable2Case{"againstAConveyorRunningAgainstIt",
                      {"#########", "#G      #", "###<<<###", "#########"},
                      {2, 2},
                      {{{2, 2}, "RIGHT", 2.0f},
                       {{3, 2}, "RIGHT", 1.0f},
                       {{4, 2}, "RIGHT", 1.0f},
                       {{5, 2}, "RIGHT", 1.0f},
                       {{6, 2}, "RIGHT", 2.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Unstable2, Unstable2Blueprint_facingRight_isDrawnMirrored) {
    BFixture level(Map({"#######", "#G    #", "#######"}));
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
