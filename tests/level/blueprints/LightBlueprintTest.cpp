// The light blueprint on fixture levels: rising through water to a ceiling and
// floating off sideways, and rising out of an open column of rising air.

#include <gtest/gtest.h>

#include "engine/world/Animator.h"
#include "game/level/blueprints/LightBlueprint.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

TEST(Light, LightBlueprint_waterColumnUnderCeiling_risesAtTwoThenFloatsSidewaysAtOneAndAHalf) {
    // Water at x = 3 from y = 1 to y = 3 under the ceiling at (3, 4); a ledge at y = 3 on the right.
    LevelHarness level(Map({"#######", "#######", "#G    #", "### ###", "### ###", "#######"},
                           {".......", ".......", "...~...", "...~...", "...~...", "......."}));
    auto* b = PlaceKindAs<LightBlueprint>(level, "LightBlueprint", {3, 1});
    ASSERT_NE(b, nullptr);
    level.Steps(1);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(3, 2));
    EXPECT_FLOAT_EQ(b->currentSpeed, 2.0f);
    EXPECT_TRUE(b->stateMachine->GetBool("rise"));
    // Two cells at 2 cells per second, 25 steps each; then it floats right off the top cell.
    EXPECT_EQ(level.StepsUntil([&] { return b->currentDirection == "RIGHT"; }, 200), 50);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(4, 3));
    EXPECT_FLOAT_EQ(b->currentSpeed, 1.5f);
    EXPECT_TRUE(b->stateMachine->GetBool("propeller"));
    EXPECT_FALSE(b->falling);
    level.Steps(33); // on the ledge it walks on
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(5, 3));
    EXPECT_FLOAT_EQ(b->currentSpeed, 2.0f);
    EXPECT_TRUE(b->stateMachine->GetBool("walk"));
}

TEST(Light, LightBlueprint_openTopOfRisingAir_risesOutFallsBackAndRisesAgain) {
    // Rising air at x = 3, y = 1..2, open above; the ceiling is two cells higher.
    LevelHarness level(Map({"#######", "#######", "### ###", "#G# ###", "### ###", "#######"},
                           {".......", ".......", ".......", "...^...", "...^...", "......."}));
    auto* b = PlaceKindAs<LightBlueprint>(level, "LightBlueprint", {3, 1});
    std::vector<int> heights; // the cell of each decision
    bool wasMoving = true;
    for (int i = 0; i < 400; ++i) {
        level.Steps(1);
        if (b->moving && !wasMoving) heights.push_back(LevelHarness::CellOf(*b).y);
        wasMoving = b->moving;
    }
    // Up at 1 from the ground (it starts rising though it stands on the floor), up
    // out of the air, down again, and so on.
    ASSERT_GE(heights.size(), 4u);
    EXPECT_EQ(std::vector<int>(heights.begin(), heights.begin() + 4), (std::vector<int>{3, 2, 3, 2}));
    EXPECT_EQ(LevelHarness::CellOf(*b).x, 3);
}

} // namespace
} // namespace vx::test
