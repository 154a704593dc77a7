// The security blueprint on fixture levels, commanded through SetCommand: a jump
// held back under a ceiling, a launch away from a wall, blasts with and without
// recoil, turns, and the turn callback on an object without one.

#include <gtest/gtest.h>

#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/SecurityBlueprint.h"
#include "game/level/TurnReady.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

// Every wind-up lasts 0.25 s of animation.
SecurityBlueprint* PlaceSecurity(BFixture& level, Vec2i cell, const std::string& facing = "RIGHT") {
    return PlaceKindAs<SecurityBlueprint>(level, "SecurityBlueprint", cell, facing);
}

TEST(Security, SecurityBlueprint_jumpUnderACeiling_staysArmedAndJumpsWhereThereIsRoomAbove) {
    // A ceiling over x = 2..3 at y = 2; free above from x = 4.
    BFixture level(Map({"########", "#G##   #", "#      #", "########"}));
    SecurityBlueprint* b = PlaceSecurity(level, {2, 1});
    ASSERT_NE(b, nullptr);
    b->SetCommand(0);
    const int started = level.StepsUntil([&] { return b->stateMachine->IsInState("Jump"); }, 200);
    EXPECT_EQ(started, 2 * 25 + 1);
    EXPECT_EQ(BFixture::CellOf(*b), Vec2i(4, 1));
    EXPECT_FALSE(b->jumping);
    EXPECT_FALSE(b->Ready());
    const std::vector<KMove> expected = {{{4, 1}, "UP", 3.5f}, {{4, 2}, "DOWN", 4.0f}};
    EXPECT_EQ(Moves(level, *b, 2), expected);
}

TEST(Security, SecurityBlueprint_launchTowardsAWallItCannotClimb_turnsBlastsTheWallAndLaunchesAway) {
    BFixture level(Map({"#######", "#G   B#", "#    B#", "#######"}));
    SecurityBlueprint* b = PlaceSecurity(level, {4, 1});
    b->SetCommand(1);
    const std::vector<KMove> expected = {
        {{4, 1}, "LEFT", 3.5f}, {{3, 1}, "LEFT", 3.5f}, {{2, 1}, "LEFT", 2.0f}};
    EXPECT_EQ(Moves(level, *b, 3), expected);
    EXPECT_FALSE(HasTile(level, {5, 1})); // the wall side, now behind it
    EXPECT_TRUE(HasTile(level, {5, 2}));
    EXPECT_FALSE(b->midLaunch);
}

struct BlastCase {
    const char* name;
    std::vector<std::string> tiles;
    std::vector<KMove> moves;
    friend void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }
};

class SecurityBlastTest : public ::testing::TestWithParam<BlastCase> {};

TEST_P(SecurityBlastTest, SecurityBlueprint_blastAgainstABreakableWall_breaksItAndRecoilsOrWaits) {
    const BlastCase& c = GetParam();
    BFixture level(Map(c.tiles));
    SecurityBlueprint* b = PlaceSecurity(level, {3, 1});
    b->SetCommand(2);
    EXPECT_EQ(Moves(level, *b, c.moves.size()), c.moves);
    EXPECT_FALSE(HasTile(level, {4, 1}));
    EXPECT_EQ(b->facing, "RIGHT");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecurityBlastTest,
    ::testing::Values(
        // Room behind: a recoil of one cell at 3.5, still facing forward, then on into the opening.
        BlastCase{"recoil",
                  {"#######", "#G   ##", "#   B #", "#######"},
                  {{{3, 1}, "LEFT", 3.5f}, {{2, 1}, "RIGHT", 2.0f}, {{3, 1}, "RIGHT", 2.0f}}},
        // A wall behind: it stays, and 0.25 s later walks into the opened cell.
        BlastCase{"wallBehind", {"#######", "#G#  ##", "# #B  #", "#######"}, {{{3, 1}, "RIGHT", 2.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Security, SecurityBlueprint_blastWithAWallBehind_waitsAQuarterSecondBeforeWalking) {
    BFixture level(Map({"#######", "#G#  ##", "# #B  #", "#######"}));
    SecurityBlueprint* b = PlaceSecurity(level, {3, 1});
    b->SetCommand(2);
    level.StepsUntil([&] { return b->stateMachine->IsInState("Blasted"); }, 100);
    EXPECT_FALSE(HasTile(level, {4, 1}));
    EXPECT_EQ(level.StepsUntil([&] { return b->moving; }, 100), 13); // 0.25 s
    EXPECT_EQ(BFixture::CellOf(*b), Vec2i(4, 1));
}

class SecurityTurnTest : public ::testing::TestWithParam<int> {};

TEST_P(SecurityTurnTest, SecurityBlueprint_setCommandThreeOrAbove_armsATurn) {
    BFixture level(Map({"#######", "#G    #", "#######"}));
    SecurityBlueprint* b = PlaceSecurity(level, {3, 1});
    b->SetCommand(GetParam());
    EXPECT_TRUE(b->turning);
    const std::vector<KMove> expected = {{{3, 1}, "LEFT", 2.0f}};
    EXPECT_EQ(Moves(level, *b, 1), expected);
    EXPECT_EQ(b->facing, "LEFT");
    EXPECT_TRUE(b->sprite->flipX);
    EXPECT_FALSE(b->turning);
}

INSTANTIATE_TEST_SUITE_P(Commands, SecurityTurnTest, ::testing::Values(3, 7));

TEST(Security, TurnReady_onAnObjectWithoutSecurityBlueprint_flipsTheSpriteEachTime) {
    BFixture level(Map({"#######", "#G    #", "#######"}));
    Blueprint* plain = level.Place({3, 1});
    const bool before = plain->sprite->flipX;
    TurnReady{}.OnStateExit(*plain->stateMachine, {}, 0);
    EXPECT_NE(plain->sprite->flipX, before);
    TurnReady{}.OnStateExit(*plain->stateMachine, {}, 0);
    EXPECT_EQ(plain->sprite->flipX, before);
}

} // namespace
} // namespace vx::test
