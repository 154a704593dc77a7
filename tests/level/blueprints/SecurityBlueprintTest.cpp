// The security blueprint on fixture levels, commanded through SetCommand: a jump
// held back under a ceiling, a launch away from a wall, blasts with and without
// recoil, turns, and the turn callback on an object without one; when the
// command buttons come back; commands given by a replay.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/SecurityBlueprint.h"
#include "game/level/callbacks/TurnReady.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/CommandButtonBar.h"
#include "game/sim/Replay.h"
#include "game/sim/SimRunner.h"
#include "tests/level/fixtures/k_Kinds.h"
#include "tests/support/TempContent.h"

namespace vx::test {

/// The command buttons: counts the times the level makes them usable again.
class CountingCommandBar : public Component, public CommandButtonBar {
    VX_COMPONENT(CountingCommandBar, Component)
public:
    bool disabled = true;
    int enabled = 0;
    void Disable(bool value) override {
        disabled = value;
        if (!value) ++enabled;
    }
};

VX_REGISTER_COMPONENT(CountingCommandBar)

namespace {

// Every wind-up lasts 0.25 s of animation.
SecurityBlueprint* PlaceSecurity(LevelHarness& level, Vec2i cell, const std::string& facing = "RIGHT") {
    return PlaceKindAs<SecurityBlueprint>(level, "SecurityBlueprint", cell, facing);
}

TEST(Security, SecurityBlueprint_jumpUnderACeiling_staysArmedAndJumpsWhereThereIsRoomAbove) {
    // A ceiling over x = 2..3 at y = 2; free above from x = 4.
    LevelHarness level(Map({"########", "#G##   #", "#      #", "########"}));
    SecurityBlueprint* b = PlaceSecurity(level, {2, 1});
    ASSERT_NE(b, nullptr);
    b->SetCommand(0);
    const int started = level.StepsUntil([&] { return b->stateMachine->IsInState("Jump"); }, 200);
    EXPECT_EQ(started, 2 * 25 + 1);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(4, 1));
    EXPECT_FALSE(b->jumping);
    EXPECT_FALSE(b->Ready());
    const std::vector<KMove> expected = {{{4, 1}, "UP", 3.5f}, {{4, 2}, "DOWN", 4.0f}};
    EXPECT_EQ(Moves(level, *b, 2), expected);
}

TEST(Security, SecurityBlueprint_launchTowardsAWallItCannotClimb_turnsBlastsTheWallAndLaunchesAway) {
    LevelHarness level(Map({"#######", "#G   B#", "#    B#", "#######"}));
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
    LevelHarness level(Map(c.tiles));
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
    LevelHarness level(Map({"#######", "#G#  ##", "# #B  #", "#######"}));
    SecurityBlueprint* b = PlaceSecurity(level, {3, 1});
    b->SetCommand(2);
    level.StepsUntil([&] { return b->stateMachine->IsInState("Blasted"); }, 100);
    EXPECT_FALSE(HasTile(level, {4, 1}));
    EXPECT_EQ(level.StepsUntil([&] { return b->moving; }, 100), 13); // 0.25 s
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(4, 1));
}

class SecurityTurnTest : public ::testing::TestWithParam<int> {};

TEST_P(SecurityTurnTest, SecurityBlueprint_setCommandThreeOrAbove_armsATurn) {
    LevelHarness level(Map({"#######", "#G    #", "#######"}));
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
    LevelHarness level(Map({"#######", "#G    #", "#######"}));
    Blueprint* plain = level.Place({3, 1});
    const bool before = plain->sprite->flipX;
    TurnReady{}.OnStateExit(*plain->stateMachine, {}, 0);
    EXPECT_NE(plain->sprite->flipX, before);
    TurnReady{}.OnStateExit(*plain->stateMachine, {}, 0);
    EXPECT_EQ(plain->sprite->flipX, before);
}

struct ButtonsCase {
    const char* name;
    std::vector<std::string> tiles;
    Vec2i start;
    int command;
    Vec2i back; // the blueprint's cell when the buttons come back
    friend void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }
};

class SecurityButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

// The buttons are usable on release; a command locks them (as the pressed button
// does) until the first plain decision after the action, or the end of a turn.
TEST_P(SecurityButtonsTest, SecurityBlueprint_afterACommand_givesTheButtonsBackOnceItIsDone) {
    const ButtonsCase& c = GetParam();
    FixtureLevel wanted = Map(c.tiles);
    wanted.controls = "command";
    wanted.securityCommands = 4;
    LevelHarness level(wanted);
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    SceneObject* bar = level.GetEngine().GetWorld().CreateObject("CommandButtons");
    auto* buttons = bar->AddComponent<CountingCommandBar>();
    level.GetLevel().commandButtons = bar;
    SecurityBlueprint* b = PlaceSecurity(level, c.start);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(buttons->enabled, 1); // released
    b->SetCommand(c.command);
    buttons->Disable(true);
    buttons->enabled = 0;
    // The cell of the decision that gave them back: the one the blueprint had
    // reached before it set off again.
    Vec2i decided = LevelHarness::CellOf(*b);
    level.StepsUntil(
        [&] {
            if (buttons->enabled > 0) return true;
            decided = LevelHarness::CellOf(*b);
            return false;
        },
        400);
    ASSERT_EQ(buttons->enabled, 1);
    EXPECT_EQ(decided, c.back);
    EXPECT_FALSE(b->jumping || b->launching || b->blasting || b->turning || b->midLaunch);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecurityButtonsTest,
    ::testing::Values(
        // At the top of the jump.
        ButtonsCase{"jump", {"#######", "#G    #", "#     #", "#######"}, {3, 1}, 0, {3, 2}},
        // Held back under the ceiling while it walks on: back at the top of the jump at x = 4.
        ButtonsCase{"jumpHeldBack", {"########", "#G##   #", "#      #", "########"}, {2, 1}, 0, {4, 2}},
        // After both cells of the launch.
        ButtonsCase{"launch", {"#########", "#G      #", "#########"}, {2, 1}, 1, {4, 1}},
        // The second cell blocked: at once, after the first.
        ButtonsCase{"launchCutShort", {"#######", "#G  ###", "#   ###", "#######"}, {2, 1}, 1, {3, 1}},
        // After the recoil.
        ButtonsCase{"blastRecoil", {"#######", "#G   ##", "#   B #", "#######"}, {3, 1}, 2, {2, 1}},
        // After the pause and the walk into the opened cell.
        ButtonsCase{"blastWallBehind", {"#######", "#G#  ##", "# #B  #", "#######"}, {3, 1}, 2, {4, 1}},
        // At the end of the turn itself, before its first move is made.
        ButtonsCase{"turn", {"#######", "#G    #", "#######"}, {3, 1}, 3, {3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A replay's {"command": i} reaches the security blueprint as a button press:
// turned round once it is out, it walks to the exit behind it instead of off the ledge.
TEST(Security, Replay_commandAction_armsTheCommandOnTheSecurityBlueprint) {
    TempContent files;
    files.Write("levels/turn.json",
                R"({ "kind": "level", "version": 1, "controls": "command", "securityCommands": 4,
                     "maxBlueprints": 1, "firstBlueprintDelay": 0.5,
                     "tiles": ["##########", "#E..G....#", "######.###"] })");
    SimOptions o;
    o.level = (files.Root() / "levels/turn.json").string();
    o.contentRoot = FindContentRoot(nullptr);
    o.maxSeconds = 30;
    auto run = [&](std::vector<ReplayAction> actions) {
        Replay replay;
        replay.test = o.level;
        replay.actions = std::move(actions);
        std::string error;
        auto result = SimRunner::Run(o, &replay, nullptr, error);
        EXPECT_TRUE(result) << error;
        return result ? result->outcome : error;
    };
    EXPECT_EQ(run({}), "fail");
    EXPECT_EQ(run({{100, "command", 3}}), "win");
    EXPECT_EQ(run({{100, "command", 0}}), "fail"); // a jump changes nothing here
    // A command the level does not offer is refused, naming it.
    o.level = (files.Root() / "levels/two.json").string();
    files.Write("levels/two.json",
                R"({ "kind": "level", "version": 1, "controls": "command", "securityCommands": 2,
                     "maxBlueprints": 1, "firstBlueprintDelay": 0.5,
                     "tiles": ["##########", "#E..G....#", "######.###"] })");
    Replay replay;
    replay.test = o.level;
    replay.actions = {{100, "command", 3}};
    std::string error;
    EXPECT_FALSE(SimRunner::Run(o, &replay, nullptr, error));
    EXPECT_NE(error.find("command 3"), std::string::npos) << error;
}

} // namespace
} // namespace vx::test
