#include <gtest/gtest.h>

#include <vector>

#include "game/sim/SimFingers.h"

namespace vx::test {
namespace {

std::vector<TouchPhase> Phases(const std::vector<Touch>& touches) {
    std::vector<TouchPhase> out;
    for (const Touch& t : touches)
        out.push_back(t.phase);
    return out;
}

// A tap is down for one frame and up the next; a hold stays down, stationary,
// until it is let go; each finger keeps its own id throughout.
TEST(SimFingers, tapsAndHolds_giveEachFrameItsTouches) {
    SimFingers fingers;
    fingers.Tap({10, 10});
    fingers.Hold("fastForward", {50, 50});
    fingers.Hold("fastForward", {60, 60}); // already held: nothing new
    std::vector<Touch> first = fingers.NextFrame();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(Phases(first), (std::vector{TouchPhase::BEGAN, TouchPhase::BEGAN}));
    EXPECT_NE(first[0].fingerId, first[1].fingerId);

    std::vector<Touch> second = fingers.NextFrame();
    EXPECT_EQ(Phases(second), (std::vector{TouchPhase::ENDED, TouchPhase::STATIONARY}));
    EXPECT_EQ(second[0].fingerId, first[0].fingerId);
    EXPECT_EQ(second[1].position.x, 50);

    EXPECT_EQ(Phases(fingers.NextFrame()), (std::vector{TouchPhase::STATIONARY}));
    EXPECT_TRUE(fingers.Holding("fastForward"));
    fingers.Release("fastForward");
    EXPECT_FALSE(fingers.Holding("fastForward"));
    EXPECT_EQ(Phases(fingers.NextFrame()), (std::vector{TouchPhase::ENDED}));
    EXPECT_TRUE(fingers.NextFrame().empty());
}

} // namespace
} // namespace vx::test
