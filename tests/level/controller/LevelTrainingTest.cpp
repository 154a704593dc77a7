#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/AssetLibrary.h"
#include "game/level/controller/Level.h"
#include "tests/level/fixtures/a_LevelRun.h"

namespace vx::test {
namespace {

std::string ReadShipped(const std::string& name) {
    std::ifstream in(FindContentRoot(nullptr) / "levels" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first three lessons show a rule at work and play by themselves; the last
// two ask for the first upgrade and the first well-timed touch, so left alone
// their blueprints are all lost and the test fails.
TEST(LevelTraining, firstThreeBasicLevelsWinAlone_lastTwoAreLostWithoutThePlayer) {
    struct Case {
        const char* test;
        bool wonAlone;
        int maxFrames; // a generous bound on the time to the win screen or the fail menu
    };
    for (const Case c : {Case{"Training__Basic_1", true, 600}, Case{"Training__Basic_2", true, 800},
                         Case{"Training__Basic_3", true, 800}, Case{"Training__Basic_4", false, 1000},
                         Case{"Training__Basic_5", false, 1200}}) {
        ALevelRun run(ReadShipped(c.test), c.test);
        ASSERT_TRUE(run.Loaded()) << c.test << ::testing::PrintToString(run.Problems());
        const int frames = run.FramesUntil([&] { return run.Win().wins > 0 || run.Fail().opened > 0; }, 3000);
        EXPECT_EQ(run.Win().wins, c.wonAlone ? 1 : 0) << c.test;
        EXPECT_EQ(run.Fail().opened, c.wonAlone ? 0 : 1) << c.test;
        EXPECT_LT(frames, c.maxFrames) << c.test;
    }
}

TEST(LevelTraining, lastBasicLevel_setsTheTrainingFlag) {
    ALevelRun run(ReadShipped("Training__Basic_5"), "Training__Basic_5");
    ASSERT_TRUE(run.Loaded());
    EXPECT_EQ(run.GetLevel().flagOnWin, "BasicTrainingDone");
}

} // namespace
} // namespace vx::test
