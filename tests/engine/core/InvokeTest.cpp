/*
 * Checks calls that a component schedules by operation name with a delay: when they come due, what
 * holds them back and what drops them. The bell counts its rings, and the tests advance time by
 * running frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"

namespace vx::test {
namespace {

class Bell : public Component {
    VX_COMPONENT(Bell, Component)
public:
    int rings = 0;
    void Ring() { ++rings; }
    static void Describe(TypeBuilder<Bell>& t) { t.Method("Ring", &Bell::Ring); }
};
VX_REGISTER_COMPONENT(Bell)

struct InvokeTest : ::testing::Test {
    HeadlessDriver driver{{}};
    // Members are initialized in declaration order, so the driver has to stay above this line.
    Bell* bell = driver.GetWorld().CreateObject("bell")->AddComponent<Bell>();
};

TEST_F(InvokeTest, Invoke_countsScaledTime_andWaitsWhilePaused) {
    bell->Invoke("Ring", 0.1f);
    EXPECT_TRUE(bell->IsInvoking("Ring"));
    // Four frames make 0.08 s, short of the 0.1 s asked for. The 50 paused frames add nothing, and
    // one more frame at scale 1 completes the delay.
    driver.Frames(4);
    EXPECT_EQ(bell->rings, 0);
    driver.GetEngine().GetTime().SetTimeScale(0);
    driver.Frames(50);
    EXPECT_EQ(bell->rings, 0);
    driver.GetEngine().GetTime().SetTimeScale(1);
    driver.Frame();
    EXPECT_EQ(bell->rings, 1);
    EXPECT_FALSE(bell->IsInvoking("Ring"));
}

TEST_F(InvokeTest, Invoke_reachesAComponentWhoseObjectIsInactive) {
    bell->Invoke("Ring", 0.04f);
    bell->Object().SetActive(false);
    driver.Frames(3);
    EXPECT_EQ(bell->rings, 1);
}

TEST_F(InvokeTest, CancelInvoke_andRemoval_dropPendingCalls) {
    bell->Invoke("Ring", 0.02f);
    bell->CancelInvoke("Ring");
    driver.Frames(3);
    EXPECT_EQ(bell->rings, 0);

    bell->Invoke("Ring", 0.02f);
    // The bell is destroyed here, so its counter can't be read any more.
    driver.GetWorld().RemoveNow(&bell->Object());
    driver.Frames(3); // the call dies with the component
}

TEST_F(InvokeTest, Invoke_ofAnUnknownOperation_isReportedNotCalled) {
    bell->Invoke("Ding", 0.0f);
    // No frame has run since Invoke, so the report is made within the call itself.
    ASSERT_EQ(driver.GetEngine().Log().Messages().size(), 1u);
    EXPECT_NE(driver.GetEngine().Log().Messages()[0].find("Ding"), std::string::npos);
}

} // namespace
} // namespace vx::test
