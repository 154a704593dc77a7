/*
 * Checks the prompts that offer a training level: when they ask, what refusing or accepting leads
 * to, and that a prompt is not repeated. Two prompts in one scene are linked by a flag, the second
 * waiting for the one the first sets. That flag is set as soon as the first asks, so what holds
 * the second back meanwhile is the stopped time. A further test ties a prompt to a difficulty
 * being open.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/progress/TempData.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/triggers/TrainingTrigger.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {
namespace {

/// A selection-like scene with two prompts; the second waits for the first.
const char* TWO_PROMPTS = R"({ "kind": "scene", "version": 1, "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "First", "components": [ { "type": "TrainingTrigger", "trainingScene": "Training__Basic_1",
            "trainingFlag": "AskedBasic", "askDialogue": { "text": "Want the basics first?" } } ] },
        { "name": "Second", "components": [ { "type": "TrainingTrigger", "trainingScene": "Training__Basic_2",
            "trainingFlag": "AskedMore", "delayFlags": ["AskedBasic"],
            "askDialogue": { "text": "And the next lesson?" } } ] } ] } ] })";

// More than one box may exist at a time, so the search passes over hidden ones and those awaiting
// removal.
std::string ShownLine(ScreenRun& run) {
    for (DialogueBox* box : run.GetWorld().FindComponents<DialogueBox>())
        if (!box->Object().PendingRemoval() && box->Object().ActiveInHierarchy() && box->dialogueText)
            return box->dialogueText->GetText();
    return "";
}

TEST(TrainingTrigger, twoPrompts_askInTurn_theLaterWaitingWhileTheFirstIsOnScreen) {
    ScreenRun run;
    run.AddScene("Zone", TWO_PROMPTS);
    ASSERT_TRUE(run.Start("Zone")) << ::testing::PrintToString(run.Log());
    auto& time = run.GetEngine().GetTime();
    run.Frames(1); // the prompts start with the scene's first frame
    const double start = time.TimeSinceStart();
    ASSERT_GE(run.FramesUntil([&] { return ShownLine(run) == "Want the basics first?"; }, 20), 0);
    // With frames of 0.02 s, a delay of 0.05 s is first seen as over at 0.06 s; the tolerance
    // allows about one frame either way.
    EXPECT_NEAR(time.TimeSinceStart() - start, 0.05, 0.021);
    EXPECT_TRUE(run.Save()->CheckFlag("AskedBasic")); // set as it is asked
    EXPECT_FLOAT_EQ(time.TimeScale(), 0);
    // Frames go on while scaled time stands at 0, so the second prompt's wait makes no headway
    // although its flag is already set.
    run.Seconds(2);
    EXPECT_EQ(ShownLine(run), "Want the basics first?"); // the second waits, paused

    run.Seconds(0.6);
    ASSERT_TRUE(run.Press("Right")); // No thanks
    // Refusing starts a talk of six lines, shown in this order; the lock has to run out before
    // every press.
    const auto refusal = TrainingTrigger::RefusalLines();
    ASSERT_EQ(refusal.size(), 6u);
    for (const Dialogue& line : refusal) {
        EXPECT_EQ(ShownLine(run), line.text);
        run.Seconds(0.6);
        ASSERT_TRUE(run.Press("Middle"));
    }
    // The first prompt is gone; the second comes once time runs again.
    ASSERT_GE(run.FramesUntil([&] { return ShownLine(run) == "And the next lesson?"; }, 60), 0);
    EXPECT_TRUE(run.Save()->CheckFlag("AskedMore"));
}

TEST(TrainingTrigger, waitsForItsDifficultyToOpenInThisScene) {
    // Medium opens on the primary zone's screen at security 14; a fresh player has 0.
    struct Case {
        const char* scene;
        bool asks;
    };
    // The same prompt in two scenes: the name of the first ties it to the zone's difficulty locks,
    // the other has none to wait for.
    for (const Case& c : {Case{"XTests_Primary", false}, Case{"Somewhere_Else", true}}) {
        SCOPED_TRACE(c.scene);
        ScreenRun run;
        run.AddScene(c.scene, R"({ "kind": "scene", "version": 1, "objects": [
            { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
              "children": [ { "name": "Prompt", "components": [ { "type": "TrainingTrigger",
                  "trainingScene": "Training__Basic_4", "difficultyNeeded": "Medium", "trainingFlag": "AskedMedium",
                  "askDialogue": { "text": "Harder tests are open. Practise first?" } } ] } ] } ] })");
        ASSERT_TRUE(run.Start(c.scene)) << ::testing::PrintToString(run.Log());
        run.Frames(10);
        EXPECT_EQ(ShownLine(run) == "Harder tests are open. Practise first?", c.asks);
        // A prompt that has not asked leaves its flag unset, so it can still ask on a later visit.
        EXPECT_EQ(run.Save()->CheckFlag("AskedMedium"), c.asks);
    }
}

TEST(TrainingTrigger, isAskedOnce_andTrainMeGoesToTheTraining_whichReturnsWhereZAsked) {
    ScreenRun run;
    run.AddScene("Zone", TWO_PROMPTS);
    ASSERT_TRUE(run.Start("Zone"));
    ASSERT_GE(run.FramesUntil([&] { return !ShownLine(run).empty(); }, 20), 0);
    run.Seconds(0.6);
    ASSERT_TRUE(run.Press("Left")); // Train me!
    // Fetched before the scene changes and used afterwards, which works because this canvas
    // outlasts the change.
    auto* transition = run.GetWorld().FindComponent<TransitionCanvas>();
    // Both conditions are needed: the new scene can already be current while the transition is
    // still running.
    ASSERT_GE(run.FramesUntil(
                  [&] { return run.Scene() == "Training__Basic_1" && !transition->Transitioning(); }, 1000),
              0);
    // Reached from a scene no test button set out from: leaving the lesson must still lead back.
    const TempData* temp = run.GetWorld().FindComponent<TempData>();
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->parentScene, "Zone");

    // "AskedBasic" is in the save by now, which silences the first prompt and at the same time
    // releases the second.
    ASSERT_TRUE(run.Driver().LoadScene("Zone"));
    run.Frames(10);
    EXPECT_EQ(ShownLine(run), "And the next lesson?"); // the first is never asked again
}

} // namespace
} // namespace vx::test
