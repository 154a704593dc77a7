#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/AssetLibrary.h"
#include "game/level/controller/Level.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

std::string ReadShipped(const std::string& name) {
    std::ifstream in(FindContentRoot(nullptr) / "levels" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first three lessons show one rule at work and win by themselves; the last
// two need the player's first upgrade, and without it the test is lost.
TEST(LevelTraining, firstThreeBasicLevels_areWonByTheBlueprintsAlone_theLastTwoNeedThePlayer) {
    struct Case {
        const char* test;
        bool winsAlone;
        int maxFrames; // a generous bound on the time to the win screen or the fail form
    };
    for (const Case c : {Case{"Training__Basic_1", true, 600}, Case{"Training__Basic_2", true, 800},
                         Case{"Training__Basic_3", true, 800}, Case{"Training__Basic_4", false, 1500},
                         Case{"Training__Basic_5", false, 1500}}) {
        LevelHarness run(ReadShipped(c.test), c.test);
        ASSERT_TRUE(run.Loaded()) << c.test << ::testing::PrintToString(run.Problems());
        const int frames =
            run.StepsUntil([&] { return run.WinScreen().wins > 0 || run.FailMenu().opened > 0; }, 3000);
        EXPECT_EQ(run.WinScreen().wins, c.winsAlone ? 1 : 0) << c.test;
        EXPECT_EQ(run.FailMenu().opened, c.winsAlone ? 0 : 1) << c.test;
        EXPECT_LT(frames, c.maxFrames) << c.test;
    }
}

TEST(LevelTraining, lastBasicLevel_setsTheTrainingFlag) {
    LevelHarness run(ReadShipped("Training__Basic_5"), "Training__Basic_5");
    ASSERT_TRUE(run.Loaded());
    EXPECT_EQ(run.GetLevel().flagOnWin, "BasicTrainingDone");
}

} // namespace
} // namespace vx::test
