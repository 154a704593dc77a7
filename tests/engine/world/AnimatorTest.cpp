/*
 * Plays sprite state machines in a headless engine and checks their states, their sprites and the
 * frame in which a state is left. A test writes a controller as JSON into temporary content, loads
 * it and gives it to an animator on a new object. That object also carries a target that keeps the
 * last sprite and a log that the exit callback fills. Frames have a fixed length, so the expected
 * frame numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/world/Animator.h"
#include "engine/world/ClipFrame.h"
#include "engine/world/SpriteTarget.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

// Shows whatever the animator gives it.
class AnimatorTestTarget : public SpriteTarget {
    VX_COMPONENT(AnimatorTestTarget, SpriteTarget)
public:
    std::shared_ptr<const Sprite> shown;
    void SetSprite(std::shared_ptr<const Sprite> sprite) override { shown = std::move(sprite); }
    const std::shared_ptr<const Sprite>& GetSprite() const override { return shown; }
};
VX_REGISTER_COMPONENT(AnimatorTestTarget)

// Where the test callbacks write, found on the animator's object as the game's callbacks find their
// components.
class ExitLog : public Component {
    VX_COMPONENT(ExitLog, Component)
public:
    std::vector<std::string> entries;
    bool removeOnExit = false;
};
VX_REGISTER_COMPONENT(ExitLog)

class AnimatorTestExit : public StateCallback {
public:
    // Writes an entry such as "Closed@4->Opening": the state left, the frame and the state
    // entered. The animator has already moved on when this runs, so its current state is the new
    // one. A layer other than 0 would add "?" and fail the comparison.
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) const override {
        auto* log = animator.Object().GetComponent<ExitLog>();
        if (!log) return;
        const auto frame = animator.GetEngine().GetTime().FrameCount();
        log->entries.push_back(state.name + "@" + std::to_string(frame) + "->" + animator.CurrentStateName() +
                               (layer == 0 ? "" : "?"));
        // Must stay the last step: the removal takes the log and the animator with it, so neither
        // may be touched afterwards.
        if (log->removeOnExit) animator.Object().GetWorld().RemoveNow(&animator.Object());
    }
};
// Controllers name this class in "callbacks"; a name without a registered class makes the load
// fail.
VX_REGISTER_STATE_CALLBACK(AnimatorTestExit)

struct AnimatorTest : ::testing::Test {
    // Declared before the driver, so it is destroyed after it and outlives the engine that reads
    // from it.
    TempContent content;
    std::unique_ptr<HeadlessDriver> driver;

    void SetUp() override {
        // A grid of 100 by 100 over 800 by 100 gives eight cells, which the controllers address as
        // #0 to #7.
        content.Write("art/a.svg", R"(<svg viewBox="0 0 800 100" data-grid="100 100"></svg>)");
        HeadlessDriver::Options o;
        o.contentRoot = content.Root();
        driver = std::make_unique<HeadlessDriver>(o);
    }
    // Adds the outer braces and header fields, so the body must be the bare members of a JSON
    // object. A controller that cannot be loaded comes back as null, with the reason as the newest
    // log message.
    std::shared_ptr<const AnimatorController> Controller(const std::string& name, const std::string& body) {
        content.Write("anim/" + name + ".json", R"({"kind": "animator", "version": 1, )" + body + "}");
        return driver->GetEngine().Assets().Load<AnimatorController>("anim/" + name);
    }
    // The target and the log go on before the controller is set, since the default state's first
    // sprite shows before any frame runs.
    Animator* Spawn(std::shared_ptr<const AnimatorController> controller) {
        SceneObject* o = driver->GetWorld().CreateObject("animated");
        o->AddComponent<AnimatorTestTarget>();
        o->AddComponent<ExitLog>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(std::move(controller));
        return a;
    }
    static std::vector<std::string>& Log(Animator* a) { return a->Object().GetComponent<ExitLog>()->entries; }
    std::string LastMessage() const {
        const auto& m = driver->GetEngine().Log().Messages();
        return m.empty() ? "" : m.back();
    }
};

// A door: closed until "open", opening for its clip, then open until "active" is cleared.
const char* DOOR = R"(
    "parameters": {"open": "trigger", "active": {"type": "bool", "default": true}, "hit": "trigger"},
    "defaultState": "Closed",
    "states": [
        {"name": "Opening", "frames": "art/a.svg#0..5", "fps": 12, "loop": false, "callbacks": ["AnimatorTestExit"]},
        {"name": "Closed", "frames": ["art/a.svg#7"], "callbacks": ["AnimatorTestExit"]},
        {"name": "Opened", "frames": ["art/a.svg#6"], "callbacks": ["AnimatorTestExit"]},
        {"name": "Hit", "frames": "art/a.svg#0..1", "fps": 10, "loop": false}],
    "transitions": [
        {"from": "Closed", "to": "Opening", "when": {"open": true}},
        {"from": "Opening", "to": "Opened", "exitTime": 1},
        {"from": "Opened", "to": "Closed", "when": {"active": false}},
        {"from": "*", "to": "Hit", "when": {"hit": true}},
        {"from": "Hit", "to": "Closed", "exitTime": 1}])";

// The opening clip has 6 frames at 12 per second, so it lasts 0.5 s. The default of true for
// "active" is what keeps the door in Opened until the test clears it.
TEST_F(AnimatorTest, Transitions_onTriggerBoolAndExitTime_consumingTheTrigger) {
    auto door = Controller("Door", DOOR);
    ASSERT_NE(door, nullptr) << LastMessage();
    Animator* a = Spawn(door);
    driver->SetFrameSeconds(0.1);
    EXPECT_EQ(a->CurrentStateName(), "Closed");
    EXPECT_TRUE(a->GetBool("active")) << "default value";
    driver->Frames(3);
    EXPECT_TRUE(a->IsInState("Closed")) << "nothing to leave for";

    a->SetTrigger("open");
    driver->Frame();
    EXPECT_TRUE(a->IsInState("Opening"));
    EXPECT_FALSE(a->IsTriggerSet("open")) << "consumed by the transition";
    EXPECT_NEAR(a->NormalizedTime(), 0.2, 1e-6) << "the whole frame's time went into the new state";
    driver->Frames(4); // 0.5 s into the clip of 0.5 s
    EXPECT_TRUE(a->IsInState("Opened"));

    a->SetBool("active", false);
    driver->Frame();
    EXPECT_TRUE(a->IsInState("Closed"));
    // Frames 1 to 3 pass idle; frame 4 enters Opening and already counts as its first 0.1 s, so
    // 0.5 s is reached in frame 8.
    EXPECT_EQ(Log(a),
              (std::vector<std::string>{"Closed@4->Opening", "Opening@8->Opened", "Opened@9->Closed"}));
}

TEST_F(AnimatorTest, AnyStateTransition_leavesEveryState_andDoesNotReenterItsTarget) {
    Animator* a = Spawn(Controller("Door", DOOR));
    driver->SetFrameSeconds(0.05);
    a->SetTrigger("open");
    driver->Frames(2);
    ASSERT_TRUE(a->IsInState("Opening"));
    a->SetTrigger("hit");
    driver->Frame(); // 3
    EXPECT_TRUE(a->IsInState("Hit"));
    a->SetTrigger("hit"); // waits: the transition from any state does not go from Hit to Hit
    driver->Frame();      // 4
    EXPECT_TRUE(a->IsInState("Hit"));
    EXPECT_TRUE(a->IsTriggerSet("hit"));
    // Frame 3 put 0.05 s into the 0.2 s clip and frame 4 another 0.05 s; a restart would show
    // 0.25.
    EXPECT_NEAR(a->NormalizedTime(), 0.5, 1e-6) << "not restarted";
    driver->Frames(2); // 6: Hit's clip (0.2 s) ends; in Closed the waiting trigger fires at once
    EXPECT_TRUE(a->IsInState("Hit"));
    EXPECT_FALSE(a->IsTriggerSet("hit"));
    // Hit lists no callback, so leaving it writes nothing. The entry Closed@6->Hit proves that
    // frame 6 went from Hit through Closed and back to Hit.
    EXPECT_EQ(Log(a), (std::vector<std::string>{"Closed@1->Opening", "Opening@3->Hit", "Closed@6->Hit"}));
}

TEST_F(AnimatorTest, UnknownParameters_areIgnored_andTheSpriteFollowsTheClip) {
    Animator* a = Spawn(Controller("Door", DOOR));
    auto* target = a->Object().GetComponent<AnimatorTestTarget>();
    a->SetBool("walk", true);
    a->SetTrigger("nothing");
    a->SetBool("open", true); // a trigger, not a bool
    EXPECT_FALSE(a->GetBool("walk"));
    EXPECT_FALSE(a->IsTriggerSet("open"));
    ASSERT_NE(target->shown, nullptr) << "the default state's first frame shows before the first update";
    EXPECT_EQ(target->shown->Path(), "art/a.svg#7");

    // One update now equals one frame of the 12 fps clip, so the sprite number counts the updates
    // since the trigger.
    driver->SetFrameSeconds(1.0 / 12);
    a->SetTrigger("open");
    driver->Frame();
    EXPECT_EQ(target->shown->Path(), "art/a.svg#1") << "one frame's time into the clip";
    driver->Frames(4);
    EXPECT_EQ(target->shown->Path(), "art/a.svg#5");
    driver->Frame();
    EXPECT_EQ(target->shown->Path(), "art/a.svg#6") << "Opened";
}

struct ExitFrameCase {
    const char* name;
    int framesPerSecond;
    const char* clip; // frames of the first state
    float speed;
    std::vector<std::string> expected;
    friend void PrintTo(const ExitFrameCase& c, std::ostream* os) { *os << c.name; }
};

class AnimatorExitFrameTest : public AnimatorTest, public ::testing::WithParamInterface<ExitFrameCase> {};

// Two states played one after the other by exit time; the second clip lasts 0.25 s.
TEST_P(AnimatorExitFrameTest, ExitCallback_comesInTheFrameThatReachesTheClipsEnd) {
    const ExitFrameCase& c = GetParam();
    // No default state is given, so the machine starts in the first one, A. Its clip loops, yet
    // the exit time of 1 still leaves after a single pass.
    Animator* a = Spawn(
        Controller("Chain", std::string(R"(
        "states": [
            {"name": "A", "frames": ")") +
                                c.clip + R"(", "fps": 12, "loop": true, "callbacks": ["AnimatorTestExit"]},
            {"name": "B", "frames": "art/a.svg#0..2", "fps": 12, "callbacks": ["AnimatorTestExit"]},
            {"name": "End"}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 1}, {"from": "B", "to": "End", "exitTime": 1}])"));
    ASSERT_NE(a, nullptr);
    a->SetSpeed(c.speed);
    driver->SetFrameSeconds(1.0 / c.framesPerSecond);
    // Three seconds, well past the longest chain of 0.75 s, so a second exit or one out of End
    // would show up as an extra entry.
    driver->Frames(3 * c.framesPerSecond);
    EXPECT_EQ(Log(a), c.expected);
}

// Each frame number is the time since the start times the frame rate, rounded up to the first
// frame that reaches it. For B in sixFramesAt50 that is 0.75 × 50 = 37.5, so 38; for A in
// fiveFramesAt50 it is 0.41667 × 50 = 20.8, so 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorExitFrameTest,
    ::testing::Values(
        // 6 frames at 12 fps: 0.5 s, then 0.25 s more.
        ExitFrameCase{"sixFramesAt60", 60, "art/a.svg#0..5", 1, {"A@30->B", "B@45->End"}},
        ExitFrameCase{"sixFramesAt50", 50, "art/a.svg#0..5", 1, {"A@25->B", "B@38->End"}},
        // 5 frames at 12 fps: 0.41667 s, then until 0.66667 s.
        ExitFrameCase{"fiveFramesAt60", 60, "art/a.svg#0..4", 1, {"A@25->B", "B@40->End"}},
        ExitFrameCase{"fiveFramesAt50", 50, "art/a.svg#0..4", 1, {"A@21->B", "B@34->End"}},
        // Double speed halves both: 0.25 s and 0.375 s.
        ExitFrameCase{"doubleSpeedAt60", 60, "art/a.svg#0..5", 2, {"A@15->B", "B@23->End"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both animators play the same 0.5 s clip, 30 frames at 60 fps, with the time scale at 0. The one
// on unscaled time finishes in frame 30 while the other stands at 0.
TEST_F(AnimatorTest, Pause_stopsScaledMachinesOnly_andTheSwitchWorksAtRunTime) {
    const char* once =
        R"("states": [{"name": "Run", "frames": "art/a.svg#0..5", "fps": 12, "callbacks": ["AnimatorTestExit"]},
                                     {"name": "Done"}],
                          "transitions": [{"from": "Run", "to": "Done", "exitTime": 1}])";
    Animator* scaled = Spawn(Controller("Once", once));
    Animator* real = Spawn(Controller("Once", once));
    real->SetUnscaledTime(true);
    driver->SetFrameSeconds(1.0 / 60);
    driver->GetEngine().GetTime().SetTimeScale(0);
    driver->Frames(30);
    EXPECT_TRUE(scaled->IsInState("Run"));
    EXPECT_EQ(scaled->NormalizedTime(), 0);
    EXPECT_EQ(Log(real), (std::vector<std::string>{"Run@30->Done"}));

    scaled->SetUnscaledTime(true); // as the level does for its toggle icons
    driver->Frames(30);
    // The paused frames are not made up: the clip starts counting at the switch and takes its full
    // 30 frames.
    EXPECT_EQ(Log(scaled), (std::vector<std::string>{"Run@60->Done"}));
}

TEST_F(AnimatorTest, StateWithoutTransitions_isNeverLeft) {
    Animator* a = Spawn(Controller("Still", R"("states": [{"name": "Only", "frames": "art/a.svg#0..1",
                                                           "fps": 10, "loop": false, "callbacks": ["AnimatorTestExit"]}])"));
    driver->SetFrameSeconds(0.1);
    driver->Frames(50);
    EXPECT_TRUE(a->IsInState("Only"));
    // The clip of two frames at 10 fps lasts 0.2 s, so 50 frames of 0.1 s are 25 passes. The
    // normalized time keeps growing past 1 although the clip does not loop.
    EXPECT_NEAR(a->NormalizedTime(), 25.0, 1e-6);
    EXPECT_TRUE(Log(a).empty());
    EXPECT_EQ(a->Object().GetComponent<AnimatorTestTarget>()->shown->Path(), "art/a.svg#1")
        << "holds the last frame";
}

TEST_F(AnimatorTest, CallbackThatRemovesTheObject_endsTheUpdateSafely) {
    Animator* a = Spawn(Controller("Door", DOOR));
    a->Object().GetComponent<ExitLog>()->removeOnExit = true;
    // Taken while the object exists: the frame below destroys it together with its animator, so
    // only this reference may be asked afterwards.
    Ref<SceneObject> object(&a->Object());
    a->SetTrigger("open");
    driver->Frame();
    EXPECT_FALSE(object) << "removed by the callback";
    driver->Frames(3);
}

struct BadControllerCase {
    const char* name;
    const char* body;
    const char* expected;
    friend void PrintTo(const BadControllerCase& c, std::ostream* os) { *os << c.name; }
};

class BadControllerTest : public AnimatorTest, public ::testing::WithParamInterface<BadControllerCase> {};

// Each case runs in its own fixture with its own engine and content, which is why all of them can
// use the name Bad.
TEST_P(BadControllerTest, Load_reportsFilePlaceAndReason) {
    EXPECT_EQ(Controller("Bad", GetParam().body), nullptr);
    EXPECT_NE(LastMessage().find("content/anim/Bad.json"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find(GetParam().expected), std::string::npos) << LastMessage();
}

// The reported place is the path inside the JSON, with indexes from 0: of two states named A, the
// second, states[1], is reported. A trigger cannot be required to be false, and a range running
// past the sheet is named as a whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadControllerCase{"noStates", R"("states": [])", "states: needs at least one state"},
        BadControllerCase{"unknownTarget",
                          R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}])",
                          "transitions[0].to: no state \"B\""},
        BadControllerCase{
            "unknownParameter",
            R"("states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": {"x": true}}])",
            "transitions[0].when.x: no parameter"},
        BadControllerCase{"falseTrigger", R"("parameters": {"t": "trigger"}, "states": [{"name": "A"}],
                                             "transitions": [{"from": "A", "to": "A", "when": {"t": false}}])",
                          "when.t: a trigger"},
        BadControllerCase{"unknownCallback", R"("states": [{"name": "A", "callbacks": ["Nope"]}])",
                          "states[0].callbacks[0]: no callback class"},
        BadControllerCase{"missingSprite", R"("states": [{"name": "A", "frames": ["art/none.svg"]}])",
                          "states[0].frames: cannot load sprite"},
        BadControllerCase{"duplicateState", R"("states": [{"name": "A"}, {"name": "A"}])",
                          "states[1]: a second"},
        BadControllerCase{"zeroFps", R"("states": [{"name": "A", "fps": 0}])", "states[0].fps"},
        BadControllerCase{"badDefault", R"("states": [{"name": "A"}], "defaultState": "B")",
                          "defaultState: no state"},
        BadControllerCase{"hugeRange", R"("states": [{"name": "A", "frames": "art/a.svg#0..99999"}])",
                          "cannot load sprite \"art/a.svg#0..99999\""},
        BadControllerCase{"parameterType", R"("parameters": {"p": "int"}, "states": [{"name": "A"}])",
                          "parameters.p"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, SceneData_setsTheControllerSpeedAndClock) {
    ASSERT_NE(Controller("Door", DOOR), nullptr) << LastMessage();
    content.Write("scenes/Doors.json", R"({"kind": "scene", "version": 1, "objects": [
        {"name": "Door", "components": [{"type": "AnimatorTestTarget"}, {"type": "ExitLog"},
            {"type": "Animator", "controller": "anim/Door", "speed": 2, "unscaledTime": true}]}]})");
    ASSERT_TRUE(driver->LoadScene("Doors")) << LastMessage();
    auto* a = driver->GetWorld().FindComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_NE(a->Object().GetComponent<AnimatorTestTarget>()->shown, nullptr)
        << "first frame shown on creation";
    // With scaled time stopped, any progress proves that "unscaledTime" was read; the end in frame
    // 5 instead of 10 proves that "speed" was.
    driver->GetEngine().GetTime().SetTimeScale(0);
    driver->SetFrameSeconds(0.05);
    a->SetTrigger("open");
    driver->Frames(5); // 0.25 s of real time at double speed: the 0.5 s clip is over
    EXPECT_EQ(Log(a), (std::vector<std::string>{"Closed@1->Opening", "Opening@5->Opened"}));

    content.Write("scenes/Broken.json", R"({"kind": "scene", "version": 1, "objects": [
        {"name": "Door", "components": [{"type": "Animator", "controller": "anim/Missing"}]}]})");
    // A component whose asset is missing fails the whole scene, and the message names the
    // component and its field.
    EXPECT_FALSE(driver->LoadScene("Broken"));
    EXPECT_NE(LastMessage().find("Animator.controller"), std::string::npos) << LastMessage();
}

struct ClipFrameCase {
    // Counted in frames, not seconds: 3.99 is still frame 3.
    double played;
    std::size_t count;
    bool loop;
    std::size_t expected;
};

TEST(ClipFrame, WrapsOrHolds_andStaysInsideTheClipForAnyTime) {
    // Looping takes the remainder: 9.5 of 4 is 1.5, so frame 1, and -0.5 wraps to 3.5, so frame 3.
    // Without a loop the time is held between the first and last frame. Values such as 1e30 and
    // NaN do not fit an integer, and a count of 0 has no remainder, so they need handling before
    // the conversion to an index.
    const ClipFrameCase cases[] = {
        {0, 4, true, 0},   {3.99, 4, true, 3},         {4, 4, true, 0},
        {9.5, 4, true, 1}, {-0.5, 4, true, 3},         {9.5, 4, false, 3},
        {-3, 4, false, 0}, {1e30, 4, false, 3},        {1e30, 4, true, 0},
        {2, 0, true, 0},   {std::nan(""), 4, true, 0}, {2.5, 1, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipFrame(c.played, c.count, c.loop), c.expected) << c.played << " of " << c.count;
}

} // namespace
} // namespace vx::test
