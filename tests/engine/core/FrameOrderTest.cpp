/*
 * Drives the engine frame by frame without a window and checks in which order systems, components,
 * routines and delayed calls get their turn, and how many fixed steps a frame holds. The
 * participants append to one log vector in the fixture, so a frame can be compared with a list of
 * expected entries. Objects are built detached, given their log and then adopted, because adoption
 * already runs Awake and OnEnable. Tests that count steps first run a frame to get Start out of
 * the way and then reset the counter.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/support/Probe.h"

namespace vx::test {
namespace {

// Marks the points of a frame at which the engine calls its systems, so that the entries of
// components can be placed between them. It holds a reference to the log and does not own it.
class StageRecorder : public EngineSystem {
public:
    explicit StageRecorder(std::vector<std::string>& log) : log_(log) {}
    void BeginFrame(Engine&) override { log_.push_back("input"); }
    void AfterFixedUpdate(Engine&) override { log_.push_back("contacts"); }
    void Animate(Engine&) override { log_.push_back("animate"); }
    void Draw(Engine&) override { log_.push_back("draw"); }

private:
    std::vector<std::string>& log_;
};

class Sequencer : public Component {
    VX_COMPONENT(Sequencer, Component)
public:
    std::vector<std::string>* log = nullptr;
    // Both routines run up to their first co_await inside StartRoutine and log nothing there,
    // because they wait before they write.
    void Start() override {
        StartRoutine("step", StepWaiter());
        StartRoutine("frame", FrameWaiter());
        // A zero delay is still not immediate: the call arrives in the frame after the one that
        // ran Start, which is why "invoke" appears after the test has cleared the log.
        Invoke("Called", 0.0f);
    }
    Routine StepWaiter() {
        while (true) {
            co_await NextStep();
            log->push_back("stepRoutine");
        }
    }
    Routine FrameWaiter() {
        while (true) {
            co_await NextFrame();
            log->push_back("frameRoutine");
        }
    }
    void Called() { log->push_back("invoke"); }
    // Invoke finds its target by this registered name, so the string here and the one in Start
    // must agree.
    static void Describe(TypeBuilder<Sequencer>& t) { t.Method("Called", &Sequencer::Called); }
};
VX_REGISTER_COMPONENT(Sequencer)

struct FrameOrderTest : ::testing::Test {
    HeadlessDriver driver{{}};
    std::vector<std::string> log;

    // Creates an object with one component of type T, which needs a "log" member. The log and
    // label are set before Adopt, since a Probe writes its Awake and OnEnable entries during that
    // call and would otherwise miss them.
    template <class T> T* Spawn(const std::string& name) {
        auto obj = driver.GetWorld().CreateDetached(name);
        T* c = obj->AddComponent<T>();
        c->log = &log;
        if constexpr (std::is_same_v<T, Probe>) c->label = name;
        driver.GetWorld().Adopt(std::move(obj));
        return c;
    }
};

TEST_F(FrameOrderTest, Frame_oneStep_runsStagesInTheDocumentedOrder) {
    driver.GetEngine().AddSystem(std::make_unique<StageRecorder>(log));
    Spawn<Probe>("p");
    Spawn<Sequencer>("seq");
    driver.Frame(); // Awake/Start happen here
    // Drops the entries of the start-up frame, leaving an ordinary frame with a single step to
    // compare.
    log.clear();
    driver.Frame();
    std::vector<std::string> expected = {"input",  "p.FixedUpdate", "contacts", "stepRoutine", "p.Update",
                                         "invoke", "frameRoutine",  "animate",  "draw"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrderTest, Start_runsOnceBeforeTheFirstStepAndUpdate) {
    Spawn<Probe>("p");
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    driver.Frame();
    driver.Frame();
    // Guards the access to log[2] below; the two entries before it are the ones checked right
    // after spawning.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[2], "p.Start");
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.Start"), 1);
}

// A component created inside a simulation step starts before the next step of the same frame.
class Spawner : public Component {
    VX_COMPONENT(Spawner, Component)
public:
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void FixedUpdate() override {
        // The frame under test has two steps, and without this flag the second would add another
        // probe.
        if (spawned) return;
        spawned = true;
        auto obj = Object().GetWorld().CreateDetached("late");
        auto* p = obj->AddComponent<Probe>();
        p->label = "late";
        p->log = log;
        Object().GetWorld().Adopt(std::move(obj));
    }
};
VX_REGISTER_COMPONENT(Spawner)

TEST_F(FrameOrderTest, Start_ofComponentCreatedInAStep_comesBeforeTheNextStepOfTheSameFrame) {
    Spawn<Spawner>("spawner");
    driver.GetEngine().GetTime().SetTimeScale(2.0f); // two steps per frame
    driver.Frame();
    // The first step creates the probe, and Adopt runs Awake and OnEnable at once. Start then
    // comes before the second step, which gives the single FixedUpdate, and Update follows when
    // the steps are done.
    std::vector<std::string> expected = {"late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate",
                                         "late.Update"};
    EXPECT_EQ(log, expected);
}

struct StepCase {
    const char* name;
    float timeScale;
    float step;
    int frames;
    int expectedSteps;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

// The base fixture is not parameterized itself, so the parameter comes in through
// WithParamInterface.
class StepCountTest : public FrameOrderTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepCountTest, Steps_followTimeScaleAndStepLength) {
    const StepCase c = GetParam();
    auto* p = Spawn<Probe>("probe");
    driver.Frame(); // start
    p->fixedUpdates = 0;
    driver.GetEngine().GetTime().SetTimeScale(c.timeScale);
    driver.GetEngine().GetTime().SetFixedDeltaTime(c.step);
    driver.Frames(c.frames);
    EXPECT_EQ(p->fixedUpdates, c.expectedSteps);
}

// Expected steps are frames * 0.02 s * time scale / step length: fastForward has 10 * 0.02 * 4 =
// 0.8 s, which is 40 steps of 0.02 s, and slowMotion has 0.1 s, which is 5. A step length of zero
// means no steps at all, not endlessly many.
INSTANTIATE_TEST_SUITE_P(Table, StepCountTest,
                         ::testing::Values(StepCase{"normal", 1, 0.02f, 50, 50},
                                           StepCase{"fastForward", 4, 0.02f, 10, 40},
                                           StepCase{"pausedByTimeScale", 0, 0.02f, 10, 0},
                                           StepCase{"pausedByStepLength", 1, 0.0f, 10, 0},
                                           StepCase{"slowMotion", 0.5f, 0.02f, 10, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOrderTest, Steps_longStall_isCappedAtAThirdOfASecond) {
    auto* p = Spawn<Probe>("probe");
    driver.Frame();
    p->fixedUpdates = 0;
    driver.SetFrameSeconds(5.0);
    driver.Frame();
    // A third of a second divided by 0.02 s is 16.67, and just the whole steps run. Without the
    // cap, 5 s would ask for 250.
    EXPECT_EQ(p->fixedUpdates, 16); // 1/3 s of 0.02 s steps
}

TEST_F(FrameOrderTest, DisabledAndInactive_getNoUpdates) {
    auto* a = Spawn<Probe>("a");
    auto* b = Spawn<Probe>("b");
    a->SetEnabled(false);
    b->Object().SetActive(false);
    driver.Frames(3);
    // None of the counters can go below zero, so a sum of zero shows that all four stayed
    // untouched.
    EXPECT_EQ(a->updates + a->fixedUpdates + b->updates + b->fixedUpdates, 0);
    a->SetEnabled(true);
    driver.Frame();
    EXPECT_EQ(a->updates, 1);
}

} // namespace
} // namespace vx::test
