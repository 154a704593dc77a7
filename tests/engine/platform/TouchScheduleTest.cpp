// The headless run's taps (--press NAME@FRAME, --tap X,Y@FRAME): which entries
// are read, and in which frames the engine sees each finger go down and up.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/platform/Backend.h"
#include "engine/platform/headless/KeySchedule.h"
#include "engine/platform/headless/TouchSchedule.h"
#include "tests/engine/platform/BlankBackend.h"

namespace vx {
namespace {

/// Writes down every touch the engine's input reports, with its frame.
class TouchRecorder : public EngineSystem {
public:
    // Has no operator==, so the test compares the fields one by one.
    struct Seen {
        long frame;
        TouchPhase phase;
        Vec2 at;
    };
    // Uses the frame number before raising it, so the first call records frame 0 and afterwards
    // frame equals the number of frames begun.
    void BeginFrame(Engine& engine) override {
        for (const Touch& t : engine.GetInput().Touches())
            seen.push_back({frame, t.phase, t.position});
        // The keyboard is looked up anew each frame and may be absent, in which case no key is
        // recorded.
        if (const Keyboard* k = engine.Get<Keyboard>(); k && k->WentDown(Key::ESCAPE))
            escapes.push_back(frame);
        ++frame;
    }
    long frame = 0;
    std::vector<Seen> seen;
    std::vector<long> escapes;
};

TEST(TouchSchedule, parse_readsPressesAndPoints_andNamesTheFirstFaultyEntry) {
    struct Case {
        std::vector<std::string> presses, taps;
        bool ok;
        // The entry the error must quote; left empty where parsing succeeds, as it is not looked
        // at then.
        std::string faulty;
    };
    const Case cases[] = {
        {{"PlayButton@0", "Back@12"}, {"960,540@3", "0.5,10@4"}, true, ""},
        {{"PlayButton"}, {}, false, "PlayButton"}, // no frame
        {{"@4"}, {}, false, "@4"},                 // no name
        {{"Play@-2"}, {}, false, "Play@-2"},
        {{"Play@4x"}, {}, false, "Play@4x"},
        {{}, {"960@3"}, false, "960@3"}, // one coordinate
        {{}, {"960,@3"}, false, "960,@3"},
        {{}, {"-5,20@3"}, false, "-5,20@3"}, // off the screen's bottom left
        {{}, {"a,b@3"}, false, "a,b@3"},
    };
    for (const Case& c : cases) {
        TouchSchedule schedule;
        std::string error;
        // The && stops at a faulty press, so the taps are not parsed after it and the error still
        // names the first fault.
        const bool ok = schedule.ParsePresses(c.presses, error) && schedule.ParseTaps(c.taps, error);
        EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.presses) << testing::PrintToString(c.taps);
        if (!c.ok) {
            // The quotes are part of the search, so the message has to hold the entry whole, not
            // merely a longer text containing it.
            EXPECT_NE(error.find("\"" + c.faulty + "\""), std::string::npos) << error;
        }
    }
}

TEST(TouchSchedule, run_tapsDownInTheirFrameAndUpInTheNext_withKeysAlongside) {
    TouchSchedule schedule;
    KeySchedule keys;
    std::string error;
    // Given out of frame order on purpose: the tap of frame 1 comes second, yet has to be played
    // first.
    ASSERT_TRUE(schedule.ParseTaps({"100,50@4", "10,20@1"}, error));
    ASSERT_TRUE(schedule.ParsePresses({"Play@4"}, error));
    ASSERT_TRUE(keys.Parse({"Escape@2"}, error));
    // Five frames are numbered 0 to 4, so a tap at frame 4 still fits; with four frames the last
    // is 3 and the tap falls outside. Of the two entries at frame 4, the one parsed first is
    // returned.
    EXPECT_EQ(schedule.PastTheEnd(5), nullptr);
    ASSERT_NE(schedule.PastTheEnd(4), nullptr);
    EXPECT_EQ(TouchSchedule::Shown(*schedule.PastTheEnd(4)), "100,50@4");

    Engine engine{EngineConfig{}};
    engine.Log().SetEcho(false);
    BlankBackend backend;
    // The engine owns the recorder; this pointer is good only while the engine lives.
    auto* recorder = engine.AddSystem(std::make_unique<TouchRecorder>());
    std::vector<long> observed;
    // Stands in for the screen: turns a press's name into the point to touch, or nothing if no
    // such thing is shown.
    const auto find = [](const std::string& name) -> std::optional<Vec2> {
        if (name == "Play") return Vec2{300, 200};
        return std::nullopt;
    };
    ASSERT_TRUE(schedule.Run(
        backend, engine, 7, keys, find, [&](long f) { observed.push_back(f); }, error))
        << error;
    // The callback gets each of the seven frame numbers once, in order.
    EXPECT_EQ(observed, (std::vector<long>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(recorder->escapes, (std::vector<long>{2}));
    struct Want {
        long frame;
        TouchPhase phase;
        Vec2 at;
    };
    // Each finger goes down in its own frame and up at the same point in the next, so no
    // stationary touch lies between. Two fingers share frame 4, the tap before the press, in the
    // order they were parsed. The last lifts come in frame 5, inside the seven frames run.
    const Want want[] = {{1, TouchPhase::BEGAN, {10, 20}},  {2, TouchPhase::ENDED, {10, 20}},
                         {4, TouchPhase::BEGAN, {100, 50}}, {4, TouchPhase::BEGAN, {300, 200}},
                         {5, TouchPhase::ENDED, {100, 50}}, {5, TouchPhase::ENDED, {300, 200}}};
    // Fatal on a mismatch, because the loop below indexes seen by the length of want.
    ASSERT_EQ(recorder->seen.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(recorder->seen[i].frame, want[i].frame) << i;
        EXPECT_EQ(recorder->seen[i].phase, want[i].phase) << i;
        EXPECT_EQ(recorder->seen[i].at, want[i].at) << i;
    }
}

TEST(TouchSchedule, run_stopsAtAPressOfNothingOnScreen_namingIt) {
    TouchSchedule schedule;
    KeySchedule keys;
    std::string error;
    ASSERT_TRUE(schedule.ParsePresses({"Gone@3"}, error));
    Engine engine{EngineConfig{}};
    engine.Log().SetEcho(false);
    BlankBackend backend;
    auto* recorder = engine.AddSystem(std::make_unique<TouchRecorder>());
    // The lookup finds nothing under any name, so the press at frame 3 has no point to touch. The
    // empty braces pass no per-frame callback, which Run has to accept.
    EXPECT_FALSE(schedule.Run(
        backend, engine, 10, keys, [](const std::string&) { return std::nullopt; }, {}, error));
    EXPECT_NE(error.find("\"Gone\""), std::string::npos) << error;
    EXPECT_NE(error.find("frame 3"), std::string::npos) << error;
    // Frames 0, 1 and 2 ran, leaving the counter at 3; the failing press stops the run before its
    // own frame begins.
    EXPECT_EQ(recorder->frame, 3); // no frame runs past it
}

} // namespace
} // namespace vx
