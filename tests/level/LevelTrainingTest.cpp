/*
 * Plays a shipped training level from its content file and checks that it is won exactly once,
 * without the test giving any command.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/AssetLibrary.h"
#include "game/level/Level.h"
#include "tests/level/fixtures/a_LevelRun.h"

namespace vx::test {
namespace {

std::string ReadShipped(const std::string& name) {
    std::ifstream in(FindContentRoot(nullptr) / "levels" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelTraining, basic1_walksIntoTheExitByItself) {
    ALevelRun run(ReadShipped("Training__Basic_1"), "Training__Basic_1");
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    const int frames = run.FramesUntil([&] { return run.Win().wins > 0; }, 3000);
    EXPECT_EQ(run.Win().wins, 1) << ::testing::PrintToString(run.Problems());
    // The wait ends at the first win or at the limit of 3000, so a smaller count shows the win
    // came in time.
    EXPECT_LT(frames, 3000);
    std::printf("frames %d\n", frames);
}

} // namespace
} // namespace vx::test
