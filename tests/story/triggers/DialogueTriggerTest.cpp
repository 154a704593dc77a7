/*
 * Plays dialogue triggers in menu scenes and in levels written as JSON text, and checks when they
 * speak, what they record and when they go away. The menu tests cover the flags and the pause; the
 * level tests cover blueprint areas, loss of focus and faulty fields. A box is watched through
 * ShownBox and ShownLine, and Continue moves the talk on after the button lock. Flags live in the
 * save, so they carry over from one scene load to the next within a run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/world/BoxCollider2D.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/triggers/DialogueTrigger.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

/// A menu scene with one trigger below its canvas; `fields` are the trigger's own.
std::string MenuScene(const std::string& fields) {
    // The extra fields are spliced in after the dialogues without a comma of their own. An empty
    // string must add no comma either, or the JSON would not parse.
    return R"({ "kind": "scene", "version": 1, "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
            { "type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080] } ],
          "children": [ { "name": "Trigger", "components": [ { "type": "DialogueTrigger",
              "dialogueBoxObject": "prefabs/story/DialogueBox",
              "dialogues": [ { "expression": "HAPPY", "text": "First line." }, { "text": "Second line." } ])" +
           (fields.empty() ? "" : ", " + fields) + R"( } ] } ] } ] })";
}

// A box that is awaiting removal or hidden counts as none, so the tests see what the player sees.
DialogueBox* ShownBox(ScreenRun& run) {
    auto* box = run.GetWorld().FindComponent<DialogueBox>();
    return box && !box->Object().PendingRemoval() && box->Object().ActiveInHierarchy() ? box : nullptr;
}

// An empty string stands for no shown box as well as for a box without text.
std::string ShownLine(ScreenRun& run) {
    DialogueBox* box = ShownBox(run);
    return box && box->dialogueText ? box->dialogueText->GetText() : std::string();
}

/// Waits out the box's button lock, then presses its middle button.
bool Continue(ScreenRun& run) {
    run.Seconds(0.6);
    return run.Press("Middle");
}

TEST(DialogueTrigger_menu, playsItsLinesOnce_pausingTheGame_andRecordsItsFlag) {
    ScreenRun run;
    run.AddScene("TriggerFixture", MenuScene(R"("saveFlag": "HeardFixture")"));
    ASSERT_TRUE(run.Start("TriggerFixture")) << ::testing::PrintToString(run.Log());
    // FramesUntil gives a negative number if the line does not come within 50 frames.
    ASSERT_GE(run.FramesUntil([&] { return ShownLine(run) == "First line."; }, 50), 0);
    EXPECT_FLOAT_EQ(run.GetEngine().GetTime().TimeScale(), 0); // talk pauses a menu scene
    ASSERT_TRUE(Continue(run));
    EXPECT_EQ(ShownLine(run), "Second line.");
    EXPECT_FALSE(run.Save()->CheckFlag("HeardFixture")); // recorded when the talk ends, not before
    ASSERT_TRUE(Continue(run));
    // Leaves time for the box to close and for the trigger to remove itself.
    run.Frames(30);
    EXPECT_TRUE(run.Save()->CheckFlag("HeardFixture"));
    EXPECT_EQ(ShownBox(run), nullptr);
    EXPECT_EQ(run.GetWorld().FindComponent<DialogueTrigger>(), nullptr);
    EXPECT_FLOAT_EQ(run.GetEngine().GetTime().TimeScale(), 1);

    // A second visit: the flag keeps it quiet.
    ASSERT_TRUE(run.Driver().LoadScene("TriggerFixture"));
    run.Frames(50);
    EXPECT_EQ(ShownBox(run), nullptr);
    EXPECT_EQ(run.GetWorld().FindComponent<DialogueTrigger>(), nullptr);
}

TEST(DialogueTrigger_menu, flagsDecideWhetherItPlays) {
    struct Case {
        const char* fields;
        const char* flagSet; // in the save before the scene loads; "" none
        bool plays;
    };
    // A required flag must be present, while a save flag or cancel flag that is already set
    // silences the trigger. "Other" shows that an unrelated flag does not.
    const Case cases[] = {
        {R"("requiredFlag": "MetX")", "", false},
        {R"("requiredFlag": "MetX")", "MetX", true},
        {R"("saveFlag": "Done")", "Done", false},
        {R"("cancelFlag": "Skip")", "Skip", false},
        {R"("cancelFlag": "Skip")", "Other", true},
        {R"("requiredFlag": "", "saveFlag": "", "cancelFlag": "")", "", true}, // empty: no condition
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " with " + c.flagSet);
        ScreenRun run;
        run.AddScene("TriggerFixture", MenuScene(c.fields));
        run.AddScene("Empty", R"({ "kind": "scene", "version": 1, "objects": [] })");
        // Starting in an empty scene lets the flag reach the save before any trigger looks for it.
        ASSERT_TRUE(run.Start("Empty"));
        if (*c.flagSet) run.Save()->AddFlag(c.flagSet);
        ASSERT_TRUE(run.Driver().LoadScene("TriggerFixture"));
        run.Frames(20);
        EXPECT_EQ(ShownLine(run) == "First line.", c.plays);
        // A trigger that may not play removes itself at once; one that plays is still there, since
        // its first line is waiting to be continued.
        EXPECT_EQ(run.GetWorld().FindComponent<DialogueTrigger>() != nullptr, c.plays);
    }
}

/// A level file with a generator, an exit far off and the given objects.
std::string LevelWith(const std::string& objects) {
    // The generator stands in column 1 and the exit in column 10 of a single corridor, so the one
    // blueprint has to cross the columns between them. It is released after 1 second.
    return R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1.0, "maxBlueprints": 1,
        "objects": [ )" +
           objects + R"( ],
        "tiles": ["############", "#G        E#", "############"] })";
}

// Members are destroyed in reverse order, so files, declared first, keeps the level on disk until
// the run has ended.
struct LevelFixture {
    TempContent files;
    ScreenRun run;
    bool Start(const std::string& level) {
        files.Write("levels/Trigger.json", level);
        // The file must be installed before the start, which then loads it under the training
        // level's name.
        LevelSceneSource::InstallFile(run.GetEngine(), "Training__Basic_1",
                                      files.Root() / "levels/Trigger.json");
        return run.Start("Training__Basic_1");
    }
};

TEST(DialogueTrigger_level, blueprintArea_listensAfterTheFirstRelease_andStartsWithTheFirstBlueprint) {
    LevelFixture f;
    ASSERT_TRUE(f.Start(LevelWith(R"({ "type": "DialogueTrigger", "cell": [5, 1], "size": [1, 1],
        "fields": { "blueprintCollider": true, "saveFlag": "SawArea",
                    "dialogues": [ { "text": "First line." } ] } })")))
        << ::testing::PrintToString(f.run.Log());
    ScreenRun& run = f.run;
    // The argument takes in inactive objects, which matters because this trigger switches its
    // object off while it waits.
    auto* trigger = run.GetWorld().FindComponent<DialogueTrigger>(true);
    ASSERT_NE(trigger, nullptr);
    Level* level = run.GetWorld().FindComponent<Level>();
    ASSERT_NE(level, nullptr);
    // Scaled time from the level's start, in frames of 0.02 s at time scale 1.
    auto& time = run.GetEngine().GetTime();
    const double start = time.TimeSinceStart();
    run.Frames(1);
    EXPECT_FALSE(trigger->Object().ActiveSelf()); // deaf until the generator has let a blueprint out
    run.FramesUntil([&] { return trigger->Object().ActiveSelf(); }, 200);
    // The release at 1.0 s plus 0.01 s gives 1.01 s. Frames are 0.02 s apart, so the change is
    // seen a little later, and anything below 1.06 s passes; 1e-6 absorbs rounding.
    EXPECT_GE(time.TimeSinceStart() - start, 1.0 + 0.01 - 1e-6); // not before the release + 0.01 s
    EXPECT_LT(time.TimeSinceStart() - start, 1.0 + 0.01 + 0.05);
    EXPECT_EQ(ShownBox(run), nullptr); // listening, but no blueprint has come yet

    // Up to 1500 frames, 30 s at normal speed, for the blueprint to walk to the area.
    ASSERT_GE(run.FramesUntil([&] { return ShownBox(run) != nullptr; }, 1500), 0);
    const auto blueprints = run.GetWorld().FindComponents<Blueprint>();
    ASSERT_FALSE(blueprints.empty());
    const float x = blueprints.front()->Object().transform.Position().x;
    // One unit short of the area's edge is allowed, because contact depends on the colliders and
    // not on the blueprint's position.
    EXPECT_GE(x, 4.0f); // it walked into the area (cell 5, from x = 5) before the talk began
    EXPECT_TRUE(level->OutOfFocus());
    ASSERT_TRUE(Continue(run));
    run.Frames(30);
    EXPECT_FALSE(level->OutOfFocus());
    EXPECT_TRUE(run.Save()->CheckFlag("SawArea"));
    // Inactive objects are searched too, so the trigger is really gone and not just switched off
    // again.
    EXPECT_EQ(run.GetWorld().FindComponent<DialogueTrigger>(true), nullptr);
}

TEST(DialogueTrigger_level, aTriggerDueWhileTheLevelIsOutOfFocus_waitsForItsReturn) {
    LevelFixture f;
    ASSERT_TRUE(f.Start(LevelWith(R"({ "type": "DialogueTrigger", "cell": [2, 1],
        "fields": { "dialogueDelay": 0.5, "dialogues": [ { "text": "First line." } ] } })")))
        << ::testing::PrintToString(f.run.Log());
    ScreenRun& run = f.run;
    Level* level = run.GetWorld().FindComponent<Level>();
    ASSERT_NE(level, nullptr);
    // Five frames are 0.1 s, well before the trigger's delay of 0.5 s has passed.
    run.Frames(5);
    level->LoseFocus(); // as the help dialogue does
    // At normal speed this would be 2 s, four times the delay, and still no box may appear.
    run.Frames(100);
    EXPECT_EQ(ShownBox(run), nullptr);
    level->RegainFocus();
    ASSERT_GE(run.FramesUntil([&] { return ShownBox(run) != nullptr; }, 100), 0);
    EXPECT_EQ(ShownLine(run), "First line.");
    // The talk takes the focus away in its turn.
    EXPECT_TRUE(level->OutOfFocus());
}

TEST(DialogueTrigger_level, aFaultyTriggerInALevelFile_isReportedWithFileAndPlace) {
    struct Case {
        const char* fields;
        bool loads; // an odd face is only a warning: the line keeps DEFAULT
        const char* reported;
    };
    // Covers an unknown field, an unknown face, wrong types and an unknown key within a line. The
    // unknown face is the one case in which the level still loads.
    const Case cases[] = {
        {R"("dialogue": [])", false,
         "Level/Tiles/DialogueTrigger_2_1: DialogueTrigger: unknown field \"dialogue\""},
        {R"("dialogues": [ { "expression": "ANGRY", "text": "Hm." } ])", true,
         "DialogueTrigger.dialogues[0].expression: unknown expression \"ANGRY\""},
        {R"("dialogues": [ { "expression": 3, "text": "Hm." } ])", false, "dialogues[0].expression: expected"},
        {R"("dialogues": [ "Hello" ])", false, "dialogues[0]: expected a line"},
        {R"("dialogues": [ { "text": "Hm.", "face": "Z" } ])", false, "dialogues[0]: unknown field \"face\""},
        {R"("dialogueDelay": "soon")", false, "DialogueTrigger.dialogueDelay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LevelFixture f;
        EXPECT_EQ(f.Start(LevelWith(std::string(R"({ "type": "DialogueTrigger", "cell": [2, 1], "fields": { )") +
                                    c.fields + " } }")),
                  c.loads);
        // The log is joined so that the place and the message can be searched for wherever they
        // stand in it.
        std::string all;
        for (const std::string& line : f.run.Log())
            all += line + "\n";
        // The place ends in the trigger's cell, [2, 1], which lets an author find the faulty
        // object in the file.
        EXPECT_NE(all.find("Trigger.json: Level/Tiles/DialogueTrigger_2_1"), std::string::npos) << all;
        EXPECT_NE(all.find(c.reported), std::string::npos) << all;
    }
}

} // namespace
} // namespace vx::test
