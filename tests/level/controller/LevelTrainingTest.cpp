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

TEST(LevelTraining, everyBasicLevel_isWonByTheBlueprintsAlone) {
    struct Case {
        const char* test;
        int maxFrames; // a generous bound on the time to the win screen
    };
    for (const Case c :
         {Case{"Training__Basic_1", 600}, Case{"Training__Basic_2", 800}, Case{"Training__Basic_3", 800},
          Case{"Training__Basic_4", 800}, Case{"Training__Basic_5", 800}}) {
        ALevelRun run(ReadShipped(c.test), c.test);
        ASSERT_TRUE(run.Loaded()) << c.test << ::testing::PrintToString(run.Problems());
        const int frames = run.FramesUntil([&] { return run.Win().wins > 0 || run.Fail().opened > 0; }, 3000);
        EXPECT_EQ(run.Win().wins, 1) << c.test;
        EXPECT_EQ(run.Fail().opened, 0) << c.test;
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
