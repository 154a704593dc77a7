/*
 * Checks when a cutscene may play, how an open dialogue holds back its end and its triggers, and
 * which flags let a trigger fire. Each test adds a scene built as JSON, puts flags into the save
 * through CutsceneRun::Start and steps frames. Results are read from the save, from the times
 * noted by Mark and from which components are still in the world. The flags have to be in the save
 * before the scene under test loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"
#include "game/story/cutscenes/CutsceneTrigger.h"
#include "tests/story/cutscenes/CutsceneRun.h"

namespace vx::test {
namespace {

/// Notes the scaled time of every call of its operation.
class Mark : public Component {
    VX_COMPONENT(Mark, Component)
public:
    // One entry for each call, so the size also tells how often a trigger fired.
    std::vector<double> hits;
    void Hit() { hits.push_back(GetEngine().GetTime().TimeSinceStart()); }
    // The scenes call this by name through "operation": "Hit", so the name here and in the JSON
    // must stay the same.
    static void Describe(TypeBuilder<Mark>& t) { t.Method("Hit", &Mark::Hit); }
};
VX_REGISTER_COMPONENT(Mark)

/// A cutscene of `length` seconds with its flags, a talk at 0.5 s and triggers at 1 s and 2 s.
std::string Fixture(const std::string& cutsceneFlags, float length = 3) {
    // The flags are spliced in as raw JSON members. The comma goes in only with them, since an
    // empty string would otherwise leave a comma before the closing brace. The two triggers are
    // objects of their own, outside the cutscene's object.
    return R"({ "kind": "scene", "version": 1, "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
            { "name": "Scene", "components": [ { "type": "Cutscene", "cutsceneLength": )" +
           std::to_string(length) + (cutsceneFlags.empty() ? "" : ", " + cutsceneFlags) + R"( } ] },
            { "name": "Talk", "components": [ { "type": "DialogueTrigger", "dialogueDelay": 0.5,
                "dialogues": [ { "text": "Hold on." } ] } ] } ] },
        { "name": "Marks", "components": [ { "type": "Mark" } ] },
        { "name": "First", "components": [ { "type": "CutsceneTrigger", "functionDelay": 1,
            "function": [ { "object": "Marks", "operation": "Hit" } ] } ] },
        { "name": "Second", "components": [ { "type": "CutsceneTrigger", "functionDelay": 2,
            "function": [ { "object": "Marks", "operation": "Hit" } ] } ] } ] })";
}

// Returns null when the world has no SoundManager or the manager has no music player.
AudioSource* Music(CutsceneRun& run) {
    SoundManager* sounds = run.Find<SoundManager>();
    return sounds ? sounds->musicPlayer.Get() : nullptr;
}

TEST(Cutscene, thatMayNotPlay_isRemovedAtCreation_andTheMusicGoesOn_whileOneThatPlaysStartsInSilence) {
    struct Case {
        const char* flags;
        std::vector<std::string> set;
        bool plays;
    };
    // A cutscene plays when its requiredFlag, if given, is in the save and its saveFlag is not.
    // The third row has both flags set, so having been seen outweighs being ready.
    const Case cases[] = {
        {R"("saveFlag": "Seen")", {"Seen"}, false},
        {R"("requiredFlag": "Ready")", {}, false},
        {R"("requiredFlag": "Ready", "saveFlag": "Seen")", {"Ready", "Seen"}, false},
        {R"("requiredFlag": "Ready", "saveFlag": "Seen")", {"Ready"}, true},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        CutsceneRun run;
        run.game.AddScene("Fixture", Fixture(c.flags));
        ASSERT_TRUE(run.Start("Boot", c.set));
        // The music has to be playing before the fixture loads, or there would be nothing for the
        // cutscene to silence or leave alone.
        run.Find<SoundManager>()->PlayMusic("musMenu");
        ASSERT_TRUE(Music(run)->IsPlaying());
        ASSERT_TRUE(run.game.Driver().LoadScene("Fixture")) << ::testing::PrintToString(run.game.Log());
        run.game.Frames(3);
        EXPECT_EQ(run.Find<Cutscene>() != nullptr, c.plays) << c.flags;
        EXPECT_EQ(Music(run)->IsPlaying(), !c.plays) << c.flags;
        // The clip is the same in both outcomes: a cutscene that plays silences the source without
        // giving it another clip.
        EXPECT_EQ(Music(run)->Clip() && Music(run)->Clip()->Name() == "musMenu", true) << c.flags;
    }
}

TEST(Cutscene, aDialogueHeldOpenForAMinute_delaysTheEndAndEveryLaterTriggerByThatMinute) {
    CutsceneRun run;
    run.game.AddScene("Fixture", Fixture(R"("saveFlag": "Seen")"));
    ASSERT_TRUE(run.Start("Fixture", {}));
    // Start has already run one frame of the scene, which the 0.05 s tolerances below allow for.
    const double start = run.Now();
    ASSERT_TRUE(run.UntilTalk(2));
    // A minute is far beyond the triggers' 1 s and 2 s and the cutscene's 3 s, so if any of them
    // counted real time, the hits or the flag would show up in the checks that follow.
    run.game.Seconds(60);
    ASSERT_NE(run.Box(), nullptr) << "still talking";
    EXPECT_TRUE(run.Find<Mark>()->hits.empty());
    EXPECT_FALSE(run.game.Save()->CheckFlag("Seen"));
    ASSERT_TRUE(run.TalkThrough());
    // Scaled time stood still while the box was open: the moments keep their places in it...
    ASSERT_GE(run.game.FramesUntil([&] { return run.game.Save()->CheckFlag("Seen"); }, 400), 0);
    // The flag comes at 3 s of scaled time, after both triggers are due, so the list is complete
    // by now.
    const std::vector<double> hits = run.Find<Mark>()->hits;
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0] - start, 1, 0.05);
    EXPECT_NEAR(hits[1] - start, 2, 0.05);
    EXPECT_NEAR(run.Now() - start, 3, 0.05);
    // ...and in real time each came a minute (and the talk) later than it would have.
    EXPECT_GT(run.game.GetEngine().GetTime().UnscaledTimeSinceStart(), 63);
    EXPECT_EQ(run.Find<Cutscene>(), nullptr) << "the cutscene's object goes at its end";
}

TEST(CutsceneTrigger, flagsDecideWhetherItFires_andItRecordsItsOwn) {
    struct Case {
        const char* flags;
        std::vector<std::string> set;
        bool fires;
    };
    // A trigger fires when its requiredFlag is set and neither its cancelFlag nor its saveFlag is.
    // The two "Fired" rows show that a trigger which has recorded its flag doesn't fire a second
    // time.
    const Case cases[] = {
        {R"("requiredFlag": "Ready")", {}, false},
        {R"("requiredFlag": "Ready")", {"Ready"}, true},
        {R"("cancelFlag": "Skip")", {"Skip"}, false},
        {R"("saveFlag": "Fired")", {"Fired"}, false},
        {R"("saveFlag": "Fired")", {}, true},
        {R"("requiredFlag": "", "saveFlag": "", "cancelFlag": "")", {}, true},
    };
    for (const Case& c : cases) {
        CutsceneRun run;
        // The flags stand between two fixed commas here, so unlike in Fixture each row needs at
        // least one member.
        run.game.AddScene("Cue", std::string(R"({ "kind": "scene", "version": 1, "objects": [
            { "name": "Marks", "components": [ { "type": "Mark" } ] },
            { "name": "Cue", "components": [ { "type": "CutsceneTrigger", "functionDelay": 0.2, )") +
                                            c.flags + R"(, "function": [ { "object": "Marks", "operation": "Hit" } ] } ] } ] })");
        ASSERT_TRUE(run.Start("Cue", c.set));
        // Well past the 0.2 s delay, so a count of 0 means the trigger was refused and not merely
        // still waiting.
        run.game.Seconds(1);
        EXPECT_EQ(run.Find<Mark>()->hits.size(), c.fires ? 1u : 0u) << c.flags;
        EXPECT_EQ(run.Find<CutsceneTrigger>(), nullptr) << "gone either way: " << c.flags;
        // Picks the rows whose trigger has a saveFlag; the other rows that fire have nothing to
        // record.
        if (c.fires && std::string(c.flags).find("Fired") != std::string::npos) {
            EXPECT_TRUE(run.game.Save()->CheckFlag("Fired"));
        }
    }
}

} // namespace
} // namespace vx::test
