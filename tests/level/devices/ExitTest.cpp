// Exits taking blueprints in, their doors, and the win or fail each one decides.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/devices/Spark.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

TEST(Exit, Exit_blueprintEnters_doorOpensClosesBehindItThenCompletes) {
    LevelHarness level(Map({"########", "#G     #", "#   E  #", "########"}));
    Exit* exit = level.Exits().at(0);
    // Held as a Ref because the exit destroys the blueprint before the test ends.
    const Ref<Blueprint> b(level.Place({3, 1}));
    level.Steps(26); // walks in (25) and decides there
    EXPECT_FALSE(exit->IsWaiting());
    // While the door is at work the blueprint is neither ready nor idle for an upgrade, although
    // its object still exists.
    EXPECT_FALSE(b->Ready());
    EXPECT_FALSE(b->UpgradeIdle());
    EXPECT_TRUE(b->stateMachine->GetBool("exit"));
    EXPECT_EQ(exit->exitBlueprint.Get(), b.Get());
    EXPECT_EQ(level.Sounds().Count("generatorOpen"), 1);
    // The door's opened state ends: the blueprint is behind the door.
    level.StepsUntil([&] { return level.Sounds().Count("generatorClose") > 0; }, 100);
    // The blueprint now draws on a layer behind the door, yet the exit is not closed: that comes
    // only when the closing animation ends.
    EXPECT_EQ(b->sprite->sortingLayerName, "Farground");
    EXPECT_FALSE(exit->IsClosed());
    // The closed state ends: complete, the blueprint gone.
    level.StepsUntil([&] { return exit->IsClosed(); }, 100);
    EXPECT_EQ(level.Sounds().Count("exitComplete"), 1);
    EXPECT_EQ(exit->signObject->GetSprite(), exit->closedSign);
    EXPECT_TRUE(LevelHarness::Gone(b));
    // The generator's list must drop the blueprint along with its object, or it would still count
    // as active.
    EXPECT_TRUE(level.GetGenerator().activeBlueprints.empty());
}

TEST(Exit, Exit_alreadyTaken_isWalkedThroughByTheNext) {
    LevelHarness level(Map({"##########", "#G       #", "#   E    #", "##########"}));
    Blueprint* first = level.Place({3, 1});
    Blueprint* second = level.Place({2, 1});
    // At 25 steps a cell, the first reaches the exit and is taken in step 26, while the second is
    // still one cell behind.
    level.Steps(26);
    EXPECT_FALSE(first->Ready());
    // That makes 51 steps: two cells of 25 to the exit and one more, in which the second decides
    // to walk on. Its cell is then x = 5, one past the exit.
    level.Steps(25);
    EXPECT_TRUE(second->Ready());
    EXPECT_TRUE(second->moving);
    EXPECT_EQ(LevelHarness::CellOf(*second), Vec2i(5, 1));
}

// These are only compared for equality, so they just need to differ. NONE expects neither screen.
constexpr int WIN = 1, FAIL = -1, NONE = 0;

// One row of the table: a level's mode, map and remaining supplies, with the result expected once
// the exit at (4, 1) completes.
struct OutcomeCase {
    const char* name;
    const char* controls;
    std::vector<std::string> tiles;
    int uses;          // deploy mode
    int maxBlueprints; // upgrade mode
    int outcome;       // WIN, FAIL or NONE (the test goes on)
    bool sparkBack;    // the exit closing sends a spark back
};

class ExitOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// The exit completes; winFailDelay (0.5 s of real time) later the outcome shows.
TEST_P(ExitOutcomeTest, Exit_lastExitOrLastHope_decidesTheTestWhenTheExitCompletes) {
    const OutcomeCase& c = GetParam();
    FixtureLevel wanted = Map(c.tiles);
    wanted.controls = c.controls;
    wanted.upgradeCounts = {c.uses};
    wanted.maxBlueprints = c.maxBlueprints;
    LevelHarness level(wanted);
    // Counts the blueprint placed by hand as one the generator has made. With a maximum of 1 the
    // count starts at 1, so no further blueprint can come and an exit left waiting means failure.
    level.GetGenerator().blueprintCount = level.GetLevel().monoSpark ? 0 : c.maxBlueprints;
    level.Place({3, 1});
    // Picks the exit by its cell, since TWO_EXITS has another at (8, 2) and the order of the list
    // should not matter.
    Exit* exit = nullptr;
    for (Exit* e : level.Exits())
        if (LevelHarness::CellOf(*e) == Vec2i(4, 1)) exit = e;
    ASSERT_NE(exit, nullptr);
    level.StepsUntil([&] { return level.Sounds().Count("generatorClose") > 0; }, 200);
    // Counted as the door starts to close, before the exit completes. One spark is there in each
    // case; a second is the one sent back.
    const std::size_t sparks = level.GetEngine().GetWorld().FindComponents<Spark>().size();
    EXPECT_EQ(sparks, c.sparkBack ? 2u : 1u);
    level.StepsUntil([&] { return exit->IsClosed(); }, 100);
    EXPECT_EQ(level.WinScreen().wins + level.FailMenu().opened, 0);
    // 0.5 s is 25 steps of 0.02 s: after 24 nothing may show, and the next step brings the
    // outcome. This catches a delay that is too short as well as one that is too long.
    level.Steps(24);
    EXPECT_EQ(level.WinScreen().wins + level.FailMenu().opened, 0);
    level.Steps(1);
    EXPECT_EQ(level.WinScreen().wins, c.outcome == WIN ? 1 : 0);
    EXPECT_EQ(level.FailMenu().opened, c.outcome == FAIL ? 1 : 0);
}

// The exit stands at (4, 1) in both maps, so the same starting cell (3, 1) and the same search fit
// every case.
const std::vector<std::string> ONE_EXIT = {"########", "#G     #", "#   E  #", "########"};
// The second exit is walled off: the test can only be lost.
const std::vector<std::string> TWO_EXITS = {"##########", "#G      E#", "#   E  ###", "##########"};

// The two deploy cases on TWO_EXITS differ only in uses: 1 sends a spark back and the test goes
// on, 0 fails it. On ONE_EXIT a use left over brings no spark, as the win comes first. The names
// become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitOutcomeTest,
    ::testing::Values(OutcomeCase{"upgradeLastExitWins", "upgrade", ONE_EXIT, 0, 1, WIN, false},
                      OutcomeCase{"upgradeExitLeftWaitingNothingLeftFails", "upgrade", TWO_EXITS, 0, 1, FAIL,
                                  false},
                      OutcomeCase{"deployLastExitWins", "deploy", ONE_EXIT, 1, 0, WIN, false},
                      OutcomeCase{"deployUsesLeftSendsSparkBack", "deploy", TWO_EXITS, 1, 0, NONE, true},
                      OutcomeCase{"deployNoUsesLeftFails", "deploy", TWO_EXITS, 0, 0, FAIL, false},
                      OutcomeCase{"commandLastExitWins", "command", ONE_EXIT, 0, 0, WIN, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::test
