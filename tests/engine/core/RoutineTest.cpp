/*
 * Checks when a component's routines resume after the different kinds of wait, and what ends them.
 * The waiter counts a run before it waits, so its count is one for the synchronous start plus one
 * for each resumption. A table compares wait kinds under several time scales, and the remaining
 * tests stop routines by name, by handle, by deactivation and by removal, including a routine that
 * removes its own object.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"

namespace vx::test {
namespace {

/// Counts how often each kind of wait has come back.
class Waiter : public Component {
    VX_COMPONENT(Waiter, Component)
public:
    int runs = 0;
    // Never returns by itself; it ends when the routine is stopped or its component goes. Here
    // "seconds" matters to the two timed waits alone.
    Routine Loop(WaitKind kind, double seconds = 0) {
        while (true) {
            ++runs;
            switch (kind) {
            case WaitKind::NEXT_FRAME:
                co_await NextFrame();
                break;
            case WaitKind::NEXT_STEP:
                co_await NextStep();
                break;
            case WaitKind::SCALED_SECONDS:
                co_await WaitSeconds(seconds);
                break;
            case WaitKind::REAL_SECONDS:
                co_await WaitRealSeconds(seconds);
                break;
            default:
                // Handles WaitKind::UNTIL, which has no case of its own. Once the flag is set it
                // stays set, so the loop would then resume on each further frame.
                co_await WaitUntil([this] { return flag; });
                break;
            }
        }
    }
    bool flag = false;
};
VX_REGISTER_COMPONENT(Waiter)

struct RoutineTest : ::testing::Test {
    HeadlessDriver driver{{}};
    // Uses the driver during initialization and must therefore stay declared below it.
    Waiter* waiter = driver.GetWorld().CreateObject("w")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, FirstRun_happensInsideStartRoutine) {
    waiter->StartRoutine("loop", waiter->Loop(WaitKind::NEXT_FRAME));
    EXPECT_EQ(waiter->runs, 1);
}

struct WaitCase {
    const char* name;
    WaitKind kind;
    double seconds;
    float timeScale;
    int frames;       // 0.02 s frames
    int expectedRuns; // including the first, synchronous run
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKindTest, Resumes_asItsWaitAndTheTimeScaleSay) {
    const WaitCase c = GetParam();
    driver.GetEngine().GetTime().SetTimeScale(c.timeScale);
    waiter->StartRoutine("loop", waiter->Loop(c.kind, c.seconds));
    driver.Frames(c.frames);
    EXPECT_EQ(waiter->runs, c.expectedRuns) << c.name;
}

// Runs are 1 plus the resumptions. A step wait at scale 4 resumes 4 times in each of 10 frames,
// giving 41. A scaled wait of 0.1 s at scale 1 fits twice into 0.2 s, giving 3. At scale 4 a frame
// is 0.08 s, so each wait takes two frames and 10 frames give 5 resumptions, hence 6 and not 9.
// Real waits ignore the scale.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitKindTest,
    ::testing::Values(WaitCase{"frame at 1", WaitKind::NEXT_FRAME, 0, 1, 10, 11},
                      WaitCase{"frame at 0", WaitKind::NEXT_FRAME, 0, 0, 10, 11},
                      WaitCase{"frame at 4", WaitKind::NEXT_FRAME, 0, 4, 10, 11},
                      WaitCase{"step at 1", WaitKind::NEXT_STEP, 0, 1, 10, 11},
                      WaitCase{"step at 0", WaitKind::NEXT_STEP, 0, 0, 10, 1},
                      WaitCase{"step at 4", WaitKind::NEXT_STEP, 0, 4, 10, 41},
                      WaitCase{"scaled 0.1 s at 1", WaitKind::SCALED_SECONDS, 0.1, 1, 10, 3},
                      WaitCase{"scaled 0.1 s at 0", WaitKind::SCALED_SECONDS, 0.1, 0, 10, 1},
                      WaitCase{"scaled 0.1 s at 4", WaitKind::SCALED_SECONDS, 0.1, 4, 10, 6},
                      WaitCase{"real 0.1 s at 1", WaitKind::REAL_SECONDS, 0.1, 1, 10, 3},
                      WaitCase{"real 0.1 s at 0", WaitKind::REAL_SECONDS, 0.1, 0, 10, 3},
                      WaitCase{"real 0.1 s at 4", WaitKind::REAL_SECONDS, 0.1, 4, 10, 3}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so "step at 1"
        // becomes "step_at_1". The results must still differ from one another.
        std::string n = info.param.name;
        // The cast below is needed because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(RoutineTest, WaitUntil_resumesOnTheFirstFrameTheConditionHolds) {
    waiter->StartRoutine("loop", waiter->Loop(WaitKind::UNTIL));
    driver.Frames(5);
    EXPECT_EQ(waiter->runs, 1);
    waiter->flag = true;
    driver.Frame();
    EXPECT_EQ(waiter->runs, 2);
}

TEST_F(RoutineTest, StopByName_stopsOnlyThatName) {
    waiter->StartRoutine("a", waiter->Loop(WaitKind::NEXT_FRAME));
    auto b = waiter->StartRoutine("b", waiter->Loop(WaitKind::NEXT_FRAME));
    waiter->StopRoutine("a");
    driver.Frames(3);
    EXPECT_EQ(waiter->runs, 2 + 3); // both first runs, then b alone
    EXPECT_TRUE(b.Running());
    waiter->StopRoutine(b);
    EXPECT_FALSE(b.Running());
    driver.Frames(3);
    // The count was 1 + 1 + 3 = 5 before the second stop and has not moved in three more frames.
    EXPECT_EQ(waiter->runs, 5);
}

TEST_F(RoutineTest, Routines_stopWhenTheObjectBecomesInactiveOrIsRemoved) {
    auto h = waiter->StartRoutine("loop", waiter->Loop(WaitKind::NEXT_FRAME));
    waiter->Object().SetActive(false);
    EXPECT_FALSE(h.Running());
    // Activating the object again does not bring the routine back, so the count stays at its first
    // run.
    waiter->Object().SetActive(true);
    driver.Frames(2);
    EXPECT_EQ(waiter->runs, 1);

    auto h2 = waiter->StartRoutine("loop", waiter->Loop(WaitKind::NEXT_STEP));
    driver.GetWorld().RemoveNow(&waiter->Object());
    // The handle can still be asked after its component is destroyed, while "waiter" must not be
    // used from here on.
    EXPECT_FALSE(h2.Running());
    driver.Frames(2); // must not touch the removed component
}

class SelfRemover : public Component {
    VX_COMPONENT(SelfRemover, Component)
public:
    // RemoveNow destroys this component while its routine is still executing, so nothing that uses
    // a member may follow that call.
    Routine RemoveMyself() {
        co_await NextFrame();
        Object().GetWorld().RemoveNow(&Object());
    }
};
VX_REGISTER_COMPONENT(SelfRemover)

TEST_F(RoutineTest, Routine_removingItsOwnObjectImmediately_endsCleanly) {
    auto* c = driver.GetWorld().CreateObject("s")->AddComponent<SelfRemover>();
    // Taken beforehand because "c" dangles once the frame has run.
    Ref<SceneObject> obj(&c->Object());
    c->StartRoutine("r", c->RemoveMyself());
    driver.Frame();
    EXPECT_FALSE(obj);
    // A further frame shows that nothing is left behind that would try to resume the finished
    // routine.
    driver.Frame();
}

} // namespace
} // namespace vx::test
