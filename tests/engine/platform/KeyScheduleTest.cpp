// The headless run's key presses (--key NAME@FRAME): which entries are read,
// and in which frame each key is seen going down.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/Backend.h"
#include "engine/platform/headless/KeySchedule.h"

namespace vx {
namespace {

/// A backend with nothing to show: every frame lasts 0.02 s.
class BlankBackend : public Backend {
public:
    bool Open(Engine&, const BackendConfig&) override { return true; }
    double NextFrameSeconds() override { return 0.02; }
    bool Screenshot(const std::filesystem::path&) override { return false; }
};

/// Writes down, frame by frame, the keys that went down and those still down.
class KeyRecorder : public EngineSystem {
public:
    struct Seen {
        long frame;
        Key key;
        bool operator==(const Seen&) const = default;
    };
    void BeginFrame(Engine& engine) override {
        const Keyboard* keyboard = engine.Get<Keyboard>();
        for (Key key : {Key::ESCAPE, Key::SPACE, Key::TAB})
            if (keyboard && keyboard->WentDown(key)) wentDown.push_back({frame, key});
        for (Key key : {Key::ESCAPE, Key::SPACE, Key::TAB})
            if (keyboard && keyboard->IsDown(key)) heldFrames.push_back(frame);
        ++frame;
    }
    long frame = 0;
    std::vector<Seen> wentDown;
    std::vector<long> heldFrames;
};

TEST(KeySchedule, parse_readsNameAtFrameAndNamesTheFirstFaultyEntry) {
    struct Case {
        std::vector<std::string> entries;
        bool ok;
        std::string faulty; // the entry the error names
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"Escape@0", "Space@120"}, true, ""},
        {{"Escape"}, false, "Escape"},       // no frame
        {{"Escape@"}, false, "Escape@"},     // an empty frame
        {{"Escape@-1"}, false, "Escape@-1"}, // before the first frame
        {{"Escape@1O"}, false, "Escape@1O"}, // a typo is no frame 1
        {{"Escape@ 3"}, false, "Escape@ 3"},
        {{"Nokey@3"}, false, "Nokey@3"}, // no key of that name
        {{"Space@2", "@5", "Tab@x"}, false, "@5"},
    };
    for (const Case& c : cases) {
        KeySchedule schedule;
        std::string error;
        EXPECT_EQ(schedule.Parse(c.entries, error), c.ok) << testing::PrintToString(c.entries);
        if (!c.ok) {
            EXPECT_NE(error.find("\"" + c.faulty + "\""), std::string::npos) << error;
            EXPECT_TRUE(schedule.Presses().empty());
        }
    }
}

// A name that is no key gets the list of names that are.
TEST(KeySchedule, parse_anUnknownKeyName_listsEveryValidName) {
    for (const char* entry : {"Esc@3", "escape@3", "Nokey@0"}) {
        SCOPED_TRACE(entry);
        KeySchedule schedule;
        std::string error;
        ASSERT_FALSE(schedule.Parse({entry}, error));
        for (const Key key : {Key::A, Key::DIGIT_9, Key::ESCAPE, Key::ENTER, Key::F12, Key::MINUS})
            EXPECT_NE(error.find(std::string(Keyboard::Name(key))), std::string::npos) << error;
    }
    KeySchedule schedule;
    std::string error;
    ASSERT_FALSE(schedule.Parse({"Escape@x"}, error));
    EXPECT_EQ(error.find("F12"), std::string::npos) << "a bad frame of a good key needs no list: " << error;
}

TEST(KeySchedule, run_pressesEachKeyInItsFrameForOneFrame_inFrameOrder) {
    KeySchedule schedule;
    std::string error;
    // Out of order on the command line; two keys share frame 5; one lies past the run.
    ASSERT_TRUE(schedule.Parse({"Tab@5", "Escape@2", "Space@5", "Escape@0", "Space@10"}, error)) << error;

    Engine engine{EngineConfig{}};
    engine.Log().SetEcho(false);
    BlankBackend backend;
    auto* recorder = engine.AddSystem(std::make_unique<KeyRecorder>());
    schedule.Run(backend, engine, 10);

    EXPECT_EQ(recorder->frame, 10); // exactly the frames asked for
    const std::vector<KeyRecorder::Seen> want = {{0, Key::ESCAPE},
                                                 {2, Key::ESCAPE},
                                                 {5, Key::TAB},
                                                 {6, Key::SPACE}}; // the second key of frame 5 waits one
    EXPECT_EQ(recorder->wentDown, want);
    EXPECT_EQ(recorder->heldFrames, (std::vector<long>{0, 2, 5, 6})); // let go after its frame
}

TEST(KeySchedule, run_withNoPresses_runsTheFramesAsAPlainRun) {
    KeySchedule schedule;
    Engine engine{EngineConfig{}};
    engine.Log().SetEcho(false);
    BlankBackend backend;
    auto* recorder = engine.AddSystem(std::make_unique<KeyRecorder>());
    schedule.Run(backend, engine, 7);
    EXPECT_EQ(recorder->frame, 7);
    EXPECT_TRUE(recorder->wentDown.empty());
}

} // namespace
} // namespace vx
