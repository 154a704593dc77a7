/*
 * Runs whole levels built from small JSON maps and checks how they end, lose focus, spend
 * upgrades, take touches, leave for other scenes and start up. Each test gives a map to a
 * LevelHarness, advances it in steps of 0.02 s and then reads the level's own state beside what
 * the harness recorded: menus opened, sounds called, scenes requested. Delays are measured as
 * differences between frame counts, with one frame of tolerance. The recorders keep what happened
 * during loading, so tests that look at later calls clear them first.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Template.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/audio/ReverbFilter.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/blueprints/UpgradeKinds.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

/// Counts the touches sent to its object.
class ATouchProbe : public Component {
    VX_COMPONENT(ATouchProbe, Component)
public:
    int touches = 0;
    void OnTouchDown(Touch) { ++touches; }
    // Publishes the handler under its name. The touch test only adds the probe to an object with a
    // collider and never calls the handler itself.
    static void Describe(TypeBuilder<ATouchProbe>& t) { t.Method("OnTouchDown", &ATouchProbe::OnTouchDown); }
};
VX_REGISTER_COMPONENT(ATouchProbe)

// Blueprints walk right from the generator and drop out of the bottom of the
// map through the gap; the exit on the left is never reached.
std::string DropLevel(const std::string& more = "") {
    // The extra text is spliced in between two fields of the JSON object, so it must be empty or
    // end with a comma. The gap is at x = 8 in the bottom row, and the wall at x = 2 keeps
    // blueprints from the exit at x = 1.
    return R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 0.5, "blueprintDelay": 0.5, )" + more +
           R"(
        "tiles": ["##########",
                  "#        #",
                  "#E#G     #",
                  "######## #"] })";
}

// The first blueprint is due after 1000 s, or 50000 steps, far beyond what these tests run, so
// nothing walks in this room unless a test makes it happen. The generator is at (1, 1) and the
// exit at (6, 1).
const char* ROOM = R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
    "tiles": ["########", "#      #", "#G    E#", "########"] })";

TEST(Level_fail, upgradeMode_failsWhenTheLastBlueprintLeavesWhileAnExitWaits) {
    LevelHarness run(DropLevel(R"("maxBlueprints": 2, "winFailDelay": 0.5,)"));
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Generator& generator = run.GetGenerator();
    // The first blueprint leaves while the second is still to come: no failure.
    run.StepsUntil([&] { return generator.blueprintCount == 2; });
    EXPECT_EQ(run.GetLevel().CheckAllExits(false), false);
    run.StepsUntil([&] { return generator.ActiveAndWaitingBlueprintCount() == 0; });
    // Both blueprints have been released and are gone by now. The frame is noted because the menu
    // must still be shut here and open only after the delay.
    const std::uint64_t lostAt = run.GetEngine().GetTime().FrameCount();
    EXPECT_EQ(run.FailMenu().opened, 0);
    run.StepsUntil([&] { return run.FailMenu().opened > 0; }, 200);
    EXPECT_EQ(run.FailMenu().opened, 1);
    // winFailDelay of real time: 25 frames of 0.02 s.
    EXPECT_NEAR(static_cast<double>(run.FailMenu().frame - lostAt), 25, 1);
    EXPECT_EQ(run.WinScreen().wins, 0);
}

TEST(Level_fail, deployMode_failsWhenABlueprintIsLostWithNoUsesLeft) {
    LevelHarness run(DropLevel(R"("controls": "deploy", "upgrades": { "bridge": 1 },)"));
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Level& level = run.GetLevel();
    // The list gets one template, at index 0, which is the index that the bridge count and
    // DoMonoSpawn(0) below refer to.
    level.upgradeObjects = {run.GetEngine().Assets().Load<Template>("prefabs/level/Blueprint")};
    // 100 steps are 2 s, four times the first delay of 0.5 s, so a generator running on its timer
    // would have released a blueprint by now.
    run.Steps(100);
    EXPECT_EQ(run.GetGenerator().blueprintCount, 0); // deploy mode opens only on request
    level.DoMonoSpawn(0);
    EXPECT_EQ(level.upgradeCounts[0], 0);
    EXPECT_TRUE(run.Buttons().disabled);
    level.DoMonoSpawn(0); // a second press while the first is out spends nothing below 0
    EXPECT_EQ(level.upgradeCounts[0], 0);
    // The only use is spent and the blueprint walks into the gap, so its loss ends the level. The
    // limit of 1500 steps is 30 s.
    run.StepsUntil([&] { return run.FailMenu().opened > 0; }, 1500);
    EXPECT_EQ(run.FailMenu().opened, 1);
    EXPECT_TRUE(level.CheckAllExits(false) == false);
}

TEST(Level_win, lastExitClosing_winsRecordsTheTestAndAddsTheFlag) {
    // One blueprint is enough to win: it walks from x = 1 to the only exit at x = 5. The second
    // argument names the test being played, which is the one recorded as complete below.
    LevelHarness run(R"({ "kind": "level", "version": 1, "maxBlueprints": 1, "firstBlueprintDelay": 0.2,
        "flagOnWin": "BasicTrainingDone", "tiles": ["#######", "#G   E#", "#######"] })",
                     "Training__Basic_5");
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Level& level = run.GetLevel();
    ASSERT_TRUE(level.test);
    EXPECT_EQ(level.test->Name(), "Training__Basic_5");
    // Waits for the exit to close, not for the win itself, so that the delay between the two can
    // be measured. This map sets no winFailDelay, and the 25 frames expected below are 0.5 s.
    run.StepsUntil([&] { return level.CheckAllExits(true); }, 2000);
    const std::uint64_t closedAt = run.GetEngine().GetTime().FrameCount();
    run.StepsUntil([&] { return run.WinScreen().wins > 0; }, 200);
    EXPECT_EQ(run.WinScreen().wins, 1);
    EXPECT_NEAR(static_cast<double>(run.WinScreen().frame - closedAt), 25, 1);
    EXPECT_TRUE(level.outOfFocus);
    EXPECT_TRUE(level.saveData->CheckFlag("BasicTrainingDone"));
    EXPECT_TRUE(level.saveData->CheckTestComplete(*level.test));
    EXPECT_TRUE(run.Sounds().Called("stopMusic"));
    EXPECT_EQ(run.FailMenu().opened, 0);
}

TEST(Level_win, decidedWhileOutOfFocus_waitsForFocusThenTheDelay) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded());
    Level& level = run.GetLevel();
    level.LoseFocus(); // a dialogue is open
    // The exits are closed by hand because no blueprint is released in this room. DoExit then
    // finds the level won while focus is still lost.
    for (const Ref<Exit>& e : level.exits)
        e->closed = true;
    level.DoExit();
    // 200 steps are eight times the usual delay of 25 frames, so a delay that ran on without focus
    // would have ended by now.
    run.Steps(200);
    EXPECT_EQ(run.WinScreen().wins, 0);
    level.RegainFocus();
    const std::uint64_t back = run.GetEngine().GetTime().FrameCount();
    run.StepsUntil([&] { return run.WinScreen().wins > 0; }, 200);
    EXPECT_EQ(run.WinScreen().wins, 1);
    // The full delay is counted from the return of focus, not from the call to DoExit.
    EXPECT_NEAR(static_cast<double>(run.WinScreen().frame - back), 25, 1);
}

TEST(Level_focus, losingAndRegainingFocus_restoresAtMostNormalSpeed) {
    struct Case {
        const char* what;
        float scaleBefore;
        float scaleAfter, stepAfter;
        bool unpausesAudio;
    };
    // The speed that comes back is the smaller of the old one and 1: fast-forward at 4 returns as
    // 1, normal stays 1, and a paused level stays at 0 with its audio still paused.
    for (const Case c : {Case{"fast-forward", 4, 1, 0.02f, true}, Case{"normal", 1, 1, 0.02f, true},
                         Case{"paused", 0, 0, 0, false}}) {
        LevelHarness run(ROOM);
        ASSERT_TRUE(run.Loaded());
        Level& level = run.GetLevel();
        run.Steps(1); // the level's first frame sets up its music
        Time& time = run.GetEngine().GetTime();
        time.SetTimeScale(c.scaleBefore);
        time.SetFixedDeltaTime(c.scaleBefore > 0 ? 0.02f : 0);
        // A playing position is planted so that the return can be checked: the menu music takes
        // over on losing focus, and the test's own track must resume at 12.5 s. The calls are
        // cleared before each half, so that each check sees only the calls of its own half.
        run.Sounds().musicTime = 12.5f;
        run.Sounds().calls.clear();
        level.LoseFocus();
        EXPECT_TRUE(level.OutOfFocus()) << c.what;
        EXPECT_EQ(time.TimeScale(), 0) << c.what;
        EXPECT_EQ(time.FixedDeltaTime(), 0) << c.what;
        EXPECT_TRUE(run.Sounds().Called("music musMenu")) << c.what;
        EXPECT_TRUE(run.Sounds().Called("paused 1")) << c.what;
        EXPECT_EQ(run.Scroll().stops, 1) << c.what;
        run.Sounds().calls.clear();
        level.RegainFocus();
        EXPECT_FALSE(level.OutOfFocus()) << c.what;
        EXPECT_FLOAT_EQ(time.TimeScale(), c.scaleAfter) << c.what;
        EXPECT_FLOAT_EQ(time.FixedDeltaTime(), c.stepAfter) << c.what;
        EXPECT_TRUE(run.Sounds().Called("musicFrom musTestPrimary 12.500000")) << c.what;
        EXPECT_EQ(run.Sounds().Called("paused 0"), c.unpausesAudio) << c.what;
    }
}

TEST(Level_upgrades, indexes_drawOnTheirOwnCountOrTheSpecialCount) {
    LevelHarness run(R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
        "upgrades": { "bridge": 2, "turbo": 1 }, "special": { "kind": "unstable2", "count": 1 },
        "tiles": ["########", "#G    E#", "########"] })");
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Level& level = run.GetLevel();
    auto blueprint = run.GetEngine().Assets().Load<Template>("prefabs/level/Blueprint");
    // Every index gets the same template, so a null answer below comes from the count and not from
    // an empty slot.
    level.upgradeObjects.assign(10, blueprint);
    // Two bridges, one turbo and one special use make 4.
    EXPECT_EQ(level.UpgradesRemaining(), 4);
    struct Step {
        int selected;
        bool templateGiven;
        int bridge, turbo, special;
    };
    // Each row: select, ask, spend; the counts after.
    const std::vector<Step> steps = {{0, true, 1, 1, 1}, {7, true, 1, 1, 0},  {7, false, 1, 1, 0},
                                     {5, true, 1, 0, 0}, {5, false, 1, 0, 0}, {-1, false, 1, 0, 0},
                                     {0, true, 0, 0, 0}, {0, false, 0, 0, 0}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        run.Toggles().selected = s.selected;
        // Asked before DoUpgrade, since spending the last use would turn the answer to null.
        EXPECT_EQ(level.BlueprintSelected() != nullptr, s.templateGiven) << "row " << i;
        level.DoUpgrade();
        EXPECT_EQ(level.upgradeCounts[0], s.bridge) << "row " << i;
        EXPECT_EQ(level.upgradeCounts[5], s.turbo) << "row " << i;
        EXPECT_EQ(level.specialUpgradeCount, s.special) << "row " << i;
    }
    // Eight rows give eight refreshes, so the toggles are refreshed even by a call that spends
    // nothing.
    EXPECT_EQ(run.Toggles().refreshes, static_cast<int>(steps.size()));
    level.monoSpark = true; // deploy and command modes never offer a conversion
    // Index 1 is given uses and has a template, which leaves the mode as the only reason for the
    // null answer.
    level.upgradeCounts[1] = 3;
    run.Toggles().selected = 1;
    EXPECT_EQ(level.BlueprintSelected(), nullptr);
}

// One rule for every index, read by the level, the toggles and the deploy buttons:
// a plain index reads its count, the special index the special count, and any
// other index (none chosen, between the plain kinds and the special one, past
// the table) reads 0 and spends nothing.
TEST(Level_upgrades, usesLeft_oneRuleForEveryIndex) {
    LevelHarness run(R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000,
        "upgrades": { "bridge": 2, "turbo": 1 }, "special": { "kind": "unstable3", "count": 4 },
        "tiles": ["########", "#G    E#", "########"] })");
    ASSERT_TRUE(run.Loaded()) << ::testing::PrintToString(run.Problems());
    Level& level = run.GetLevel();
    // The special kind here is unstable3, at index 8. Index 7, which was special in the test
    // above, therefore reads 0 in the table below.
    ASSERT_EQ(level.specialUpgradeIndex, 8);
    const int last = static_cast<int>(UpgradeKinds::All().size()) - 1;
    struct Case {
        int index;
        int uses;
    };
    const Case cases[] = {{-1, 0}, {0, 2}, {1, 0},    {5, 1},        {6, 0},
                          {7, 0},  {8, 4}, {last, 0}, {last + 1, 0}, {99, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(level.UsesLeft(c.index), c.uses) << "index " << c.index;

    // Selecting an index that reads 0 offers nothing and spends nothing.
    level.upgradeObjects.assign(UpgradeKinds::All().size(),
                                run.GetEngine().Assets().Load<Template>("prefabs/level/Blueprint"));
    for (int index : {6, 7, 9}) {
        run.Toggles().selected = index;
        EXPECT_EQ(level.BlueprintSelected(), nullptr) << "index " << index;
        level.DoUpgrade();
    }
    EXPECT_EQ(level.UsesLeft(8), 4);
    // 2 + 1 + 4 = 7, the starting total, so none of the three attempts took a use from any count.
    EXPECT_EQ(level.UpgradesRemaining(), 7);
}

TEST(Level_touch, newTouchesOnTheField_reachTheObjectUnderTheFinger) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded());
    Engine& engine = run.GetEngine();
    InstallUi(engine);
    SceneObject* target = engine.GetWorld().CreateObject("target", &run.GetLevel().tiles->Object());
    target->transform.SetPosition({3, 1, 0});
    auto* box = target->AddComponent<BoxCollider2D>();
    // The target's origin is the corner of cell (3, 1). The offset moves the middle of the box to
    // (3.5, 1.5), the point that is touched.
    box->offset = {0.5f, 0.5f};
    auto* probe = target->AddComponent<ATouchProbe>();
    const Camera& camera = *run.GetLevel().mainCamera;
    // Going through the level's camera turns the world point into a screen position that holds for
    // any view size or scroll position.
    const Vec3 screen = camera.WorldToScreenPoint({3.5f, 1.5f, 0});
    const Vec2 at{screen.x, screen.y};
    auto touch = [&](TouchPhase phase) {
        // Each call replaces the whole touch list with one touch of finger 0 and runs one step, so
        // that the level sees every phase once.
        run.Driver().SetTouches({Touch{0, phase, at, {}}});
        run.Steps(1);
    };
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(probe->touches, 1);
    for (TouchPhase p : {TouchPhase::MOVED, TouchPhase::STATIONARY, TouchPhase::ENDED})
        touch(p);
    EXPECT_EQ(probe->touches, 1); // only touches that begin count

    // A UI graphic over the same point takes the touch.
    SceneObject* canvas = engine.GetWorld().CreateObject("Canvas");
    canvas->layer = SceneObject::UI_LAYER;
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* panel = engine.GetWorld().CreateObject("Panel", canvas);
    panel->layer = SceneObject::UI_LAYER;
    auto* rect = panel->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over its whole parent, so
    // it covers the touched point wherever that falls on the screen.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<Image>();
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(probe->touches, 1);
    // Hiding the panel lets the same touch through again, which shows that the panel had been
    // stopping it.
    panel->SetActive(false);
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(probe->touches, 2);
    run.GetLevel().LoseFocus(); // a covered level takes no touches
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(probe->touches, 2);
}

TEST(Level_leaving, nextExitAndReset_goThroughTheTransition) {
    LevelHarness run(ROOM, "Training__Basic_2");
    ASSERT_TRUE(run.Loaded());
    Level& level = run.GetLevel();
    level.saveData->Object().GetComponent<TempData>()->parentScene = "Training_";
    // Drops the scenes requested while loading, so that the list below holds just the three calls.
    run.Transition().scenes.clear();
    level.TestNext();
    level.TestExit();
    // Reset goes back to the test this level was loaded for, Basic_2, although TestNext has
    // already made Basic_3 the current one in TempData. The last check shows that neither exit nor
    // reset undoes that.
    level.TestReset();
    EXPECT_EQ(run.Transition().scenes,
              (std::vector<std::string>{"Training__Basic_3", "Training_", "Training__Basic_2"}));
    EXPECT_EQ(level.saveData->Object().GetComponent<TempData>()->currentTest->Name(), "Training__Basic_3");
}

TEST(Level_creation, noCurrentTest_returnsToTheParentScene) {
    // The name matches no known test, so the level loads without one and asks for a change of
    // scene on its own.
    LevelHarness run(ROOM, "NotInTheCatalogue");
    ASSERT_TRUE(run.Loaded());
    EXPECT_FALSE(run.GetLevel().test);
    EXPECT_FALSE(run.Transition().scenes.empty());
}

TEST(Level_creation, firstFrame_centresOnTheGeneratorAndStartsTheZoneMusic) {
    LevelHarness run(ROOM);
    ASSERT_TRUE(run.Loaded());
    run.Steps(3);
    ASSERT_FALSE(run.Scroll().centred.empty());
    // The generator's cell in this room, counted from the bottom left: column 1, row 1.
    EXPECT_EQ(run.Scroll().centred.back(), Vec2(1, 1));
    EXPECT_EQ(run.GetLevel().musicTrack, "musTestPrimary");
    EXPECT_TRUE(run.Sounds().Called("music musTestPrimary"));
}

TEST(Level_creation, musicFilters_followUnderwaterAndTheSparkedTests) {
    struct Case {
        const char* test;
        bool underwater;
        bool reverb, highPass;
        const char* music;
    };
    // The plain test gets neither filter, the underwater one gets the reverb and the aquatic
    // track, and the sparked one gets the high-pass filter but keeps the primary track.
    for (const Case c : {Case{"Training__Basic_1", false, false, false, "musTestPrimary"},
                         Case{"XTests_Aquatic_Easy_1", true, true, false, "musTestAquatic"},
                         Case{"ZSparkedTests__Experimental_1", false, false, true, "musTestPrimary"}}) {
        LevelHarness run(
            std::string(R"({ "kind": "level", "version": 1, "firstBlueprintDelay": 1000, "underwater": )") +
                (c.underwater ? "true" : "false") + R"(, "tiles": ["#####", "#G E#", "#####"] })",
            c.test);
        ASSERT_TRUE(run.Loaded()) << c.test << ::testing::PrintToString(run.Problems());
        ASSERT_TRUE(run.GetLevel().test) << c.test;
        // The filters and the track are read after the first frame, in which the level sets up its
        // music.
        run.Steps(1);
        SceneObject& camera = run.GetLevel().mainCamera->Object();
        auto* reverb = camera.GetComponent<ReverbFilter>();
        EXPECT_EQ(reverb != nullptr, c.reverb) << c.test;
        // A failed EXPECT does not end the test, so the pointer is checked again before it is
        // used.
        if (reverb) {
            EXPECT_FLOAT_EQ(reverb->dryLevel, -500);
            EXPECT_FLOAT_EQ(reverb->roomLF, -1200);
            EXPECT_EQ(reverb->reverbPreset, "user");
        }
        auto* highPass = camera.GetComponent<HighPassFilter>();
        EXPECT_EQ(highPass != nullptr, c.highPass) << c.test;
        if (highPass) {
            EXPECT_FLOAT_EQ(highPass->cutoffFrequency, 2000);
            EXPECT_FLOAT_EQ(highPass->resonanceQ, 10);
        }
        EXPECT_EQ(run.GetLevel().musicTrack, c.music) << c.test;
    }
}

} // namespace
} // namespace vx::test
