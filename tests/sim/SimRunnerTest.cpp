/*
 * Checks the level simulator from reading a replay to the exit code and event lines of a whole
 * run. Replays are parsed from JSON text and either rejected with a message naming the place or
 * handed to SimRunner. Small levels written to temporary files cover winning and losing, while the
 * shipped solutions and first training test cover real content. Results are judged by return
 * values and by fragments of the text written to the output stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/sim/Replay.h"
#include "game/sim/SimRunner.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

// Every text here is well-formed JSON, so ParseJson must accept it and the rejection comes from
// Replay::FromJson. The expected strings are fragments of the message, which may go on after them.
TEST(SimReplay_read, faultyReplays_areRejectedNamingThePlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {R"({"seed": 1})", "r.json: test: expected a test name"},
        {R"({"test": "T", "moves": []})", "r.json: moves: unknown field"},
        {R"({"test": "T", "actions": [{"frame": 3, "jump": true}]})",
         "r.json: actions[0]: unknown action \"jump\""},
        {R"({"test": "T", "actions": [{"frame": 3, "touch": [1]}]})",
         "r.json: actions[0].touch: unusable value"},
        {R"({"test": "T", "actions": [{"frame": -1, "pause": true}]})",
         "r.json: actions[0]: expected {\"frame\""},
        {R"({"test": "T", "actions": [{"frame": 2, "select": 1, "deploy": 0}]})",
         "r.json: actions[0]: expected"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto doc = ParseJson(c.text, "r.json", error);
        ASSERT_TRUE(doc) << error;
        EXPECT_FALSE(Replay::FromJson(*doc, "r.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // The actions are given out of order, frame 9 before frame 4, so the touch has to come first
    // after reading.
    auto doc = ParseJson(
        R"({"test": "T", "seed": 7, "actions": [{"frame": 9, "select": 2}, {"frame": 4, "touch": [3.5, 1]}]})",
        "r.json", error);
    auto replay = Replay::FromJson(*doc, "r.json", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 7u);
    ASSERT_EQ(replay->actions.size(), 2u);
    EXPECT_EQ(replay->actions[0].kind, "touch"); // in frame order
}

TEST(SimRunner_verify, shippedSolutions_winEveryShippedLevel) {
    const auto content = FindContentRoot(nullptr);
    std::ostringstream out, err;
    EXPECT_EQ(SimRunner::Verify({(content / "solutions").string()}, content, out, err), 0)
        << out.str() << err.str();
    // Looks for a particular level in the report, so that a run which found no solutions can't
    // pass.
    EXPECT_NE(out.str().find("Training__Basic_5"), std::string::npos) << out.str();
}

TEST(SimRunner_main, aLevelFile_reportsReleaseExitWinAndTheSummary) {
    TempContent files;
    // A closed corridor with the start G at column 1 and the exit E at column 4 of row 1, counted
    // from zero. The release must therefore be reported at cell [1, 1].
    files.Write("levels/walk.json",
                R"({ "kind": "level", "version": 1, "maxBlueprints": 1, "firstBlueprintDelay": 0.5,
                                         "tiles": ["######", "#G  E#", "######"] })");
    SimOptions o;
    o.level = (files.Root() / "levels/walk.json").string();
    o.contentRoot = FindContentRoot(nullptr);
    // The return value depends on the expectation: 0 when the outcome matches it, 1 when it
    // doesn't, as with "fail" below, and 2 when the level file doesn't exist.
    o.expect = "win";
    std::ostringstream out, err;
    EXPECT_EQ(SimRunner::Main(o, out, err), 0) << out.str() << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find(R"({"event": "release")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("kind": "Blueprint", "cell": [1, 1]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"event": "exit")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"event": "win")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"outcome": "win", )"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("released": 1, "exitsClosed": 1, "exits": 1, "scene": "XTests_Primary_Easy_1"})"), std::string::npos) << text;
    o.expect = "fail";
    EXPECT_EQ(SimRunner::Main(o, out, err), 1);
    o.level = (files.Root() / "levels/none.json").string();
    EXPECT_EQ(SimRunner::Main(o, out, err), 2);
}

TEST(SimRunner_main, aLostBlueprint_isReportedAndTheLevelFails) {
    TempContent files;
    // The start is at column 3 and the floor has a gap at column 4, so a blueprint walking right
    // drops out of the level. The wall at column 2 cuts it off from the exit.
    files.Write("levels/drop.json",
                R"({ "kind": "level", "version": 1, "maxBlueprints": 1, "firstBlueprintDelay": 0.5,
                                         "tiles": ["######", "#E#G #", "#### #"] })");
    SimOptions o;
    o.level = (files.Root() / "levels/drop.json").string();
    o.contentRoot = FindContentRoot(nullptr);
    // Losing is the expected outcome here, so the run returns 0.
    o.expect = "fail";
    o.trace = true;
    std::ostringstream out, err;
    EXPECT_EQ(SimRunner::Main(o, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find(R"({"event": "lost")"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"("facing": "RIGHT", "moving": )"), std::string::npos);
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

/// A replay of the first training test, run from a fresh save.
std::optional<SimResult> RunTraining1(const char* replayText, std::ostream* out, std::string& error) {
    // Either reading step can fail; the result is then empty and error holds the reason, so
    // callers print it.
    auto doc = ParseJson(replayText, "r.json", error);
    auto replay = doc ? Replay::FromJson(*doc, "r.json", error) : std::nullopt;
    if (!replay) return std::nullopt;
    SimOptions o;
    o.level = "Training__Basic_1";
    o.contentRoot = FindContentRoot(nullptr);
    // Run gets a pointer to the local replay, which lives until the call returns. The out stream
    // may be null when a test doesn't need the events.
    return SimRunner::Run(o, &*replay, out, error);
}

// From a fresh save, the first training test is won by its blueprint alone; the
// replay then taps on through the character's line and presses next, and the
// doors bring the second training test.
TEST(SimRunner_run, winningTheFirstTrainingTest_thenPressingNext_landsInTheSecond) {
    std::ostringstream out;
    std::string error;
    // The first press moves the win dialogue on and the second, 40 frames later, uses the button
    // that follows it. Both depend on the level's timing, so a change that delays the win can make
    // these frames too early.
    auto result = RunTraining1(R"({"test": "Training__Basic_1", "actions": [
        {"frame": 560, "press": "Middle"}, {"frame": 600, "press": "NextButton"}]})",
                               &out, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->outcome, "win");
    EXPECT_EQ(result->exitsClosed, 1);
    // The result names the scene active at the end of the run, which is how the change to the
    // second test shows.
    EXPECT_EQ(result->scene, "Training__Basic_2") << out.str();
    EXPECT_NE(out.str().find(R"({"event": "scene", )"), std::string::npos) << out.str();
}

// A control that is not on the screen cannot be pressed: the run says which.
TEST(SimRunner_run, pressingAControlThatIsNotShown_isRefusedByName) {
    std::string error;
    // Frame 5 comes long before the win screen, so its button can't be pressed yet. The run gives
    // no result instead of skipping the action.
    EXPECT_FALSE(
        RunTraining1(R"({"test": "Training__Basic_1", "actions": [{"frame": 5, "press": "NextButton"}]})",
                     nullptr, error));
    EXPECT_NE(error.find("\"NextButton\""), std::string::npos) << error;
}

} // namespace
} // namespace vx::test
