/*
 * Runs the TransitionCanvas overlay frame by frame in a headless engine and checks scene changes,
 * the saving icon and the colour of the spark. The fixture supplies two small scenes, Next and
 * Other, each holding a step counter and its own copy of the overlay. MakeOverlay has to come
 * first in a test, because it creates the overlay, doors and options panel that the helpers read.
 * A transition closes the doors, shows the icon, loads the scene and opens the doors again, with
 * game time stopped throughout. The tests record on which frame each of these is first seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/SaveData.h"
#include "game/services/TransitionCanvas.h"
#include "game/services/TransitionDoors.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {

/// Counts the simulation steps of the scene it comes with and notes the time scale at its creation.
class StepCounter : public Component {
    VX_COMPONENT(StepCounter, Component)
public:
    int steps = 0;
    // -1 marks that Awake hasn't run; a scene created with time stopped gives 0.
    float timeScaleAtAwake = -1;
    void Awake() override { timeScaleAtAwake = GetEngine().GetTime().TimeScale(); }
    void FixedUpdate() override { ++steps; }
};
VX_REGISTER_COMPONENT(StepCounter)

/// Stands in for the options panel: counts how often the scene's listeners are cleared.
class ClearCounter : public Component {
    VX_COMPONENT(ClearCounter, Component)
public:
    int clears = 0;
    void ClearListeners() { ++clears; }
    static void Describe(TypeBuilder<ClearCounter>& t) {
        // Lets the overlay call the method by name without knowing this class.
        t.Method("ClearListeners", &ClearCounter::ClearListeners);
    }
};
VX_REGISTER_COMPONENT(ClearCounter)

namespace {

// Each scene brings its own copy of the overlay, as every loadable scene does.
const char* const SCENE = R"({"kind": "scene", "version": 1, "objects": [
    {"name": "Counter", "components": [{"type": "StepCounter"}]},
    {"template": "prefabs/persistent/TransitionCanvas"}]})";

struct TransitionTest : ::testing::Test {
    std::unique_ptr<HeadlessDriver> driver;
    TransitionCanvas* overlay = nullptr;
    TransitionDoors* doors = nullptr;
    ClearCounter* options = nullptr;

    TransitionTest() {
        HeadlessDriver::Options o;
        o.contentRoot = FindContentRoot(nullptr);
        o.width = 1920, o.height = 1080;
        driver = std::make_unique<HeadlessDriver>(o);
        Engine& e = driver->GetEngine();
        e.Log().SetEcho(false);
        // The input's screen size is set to match the driver's, since the doors' travel is checked
        // against the screen height.
        e.GetInput().SetScreenSize(1920, 1080);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
        InstallAudio(e, nullptr);
        // Both names yield the same scene text, so the active scene's name is what tells a test
        // which one was loaded. For other names the empty result says that this source has no such
        // scene.
        e.Scenes().AddSource([](const std::string& name, std::string& file, std::string& error) {
            std::optional<Json> none;
            if (name != "Next" && name != "Other") return none;
            file = name;
            return ParseJson(SCENE, name, error);
        });
    }

    // Builds the overlay from the shipped template and runs one frame so that it has settled
    // before a test uses it. A failed ASSERT leaves just this helper, not the calling test.
    void MakeOverlay() {
        SceneObject* panel = driver->GetWorld().CreateObject("OptionsCanvas");
        panel->tag = "OptionsCanvas";
        // The panel must outlive the scene changes, or its count of clears would go with the old
        // scene.
        driver->GetWorld().KeepAcrossLoads(panel);
        options = panel->AddComponent<ClearCounter>();
        auto t = driver->GetEngine().Assets().Load<Template>("prefabs/persistent/TransitionCanvas");
        ASSERT_TRUE(t);
        SceneObject* made = t->Instantiate(driver->GetEngine(), nullptr);
        ASSERT_TRUE(made);
        overlay = made->GetComponent<TransitionCanvas>();
        ASSERT_TRUE(overlay && overlay->transitionDoors);
        doors = overlay->transitionDoors.Get();
        driver->Frame();
    }
    Time& GetTime() { return driver->GetEngine().GetTime(); }
    bool IconShown() const { return overlay->loadingIcon->ActiveInHierarchy(); }
    std::string IconText() const { return overlay->loadingText ? overlay->loadingText->GetText() : ""; }
    float TopY() const {
        return doors->topDoor->Object().GetComponent<RectTransform>()->AnchoredPosition().y;
    }
};

/// The frame (counted from the request) on which each phase was first seen.
struct Phases {
    // -1 means not seen yet, and a phase is recorded while its field is still negative, so the
    // first sighting stands.
    int iconShown = -1, sceneLoaded = -1, iconHidden = -1, ended = -1;
    bool timeStoodStill = true, newSceneStepped = false;
    // Starts far above any door position, so the first frame's value replaces it.
    float lowestTopY = 1e9f;
};

struct TimeCase {
    const char* name;
    float timeScaleBefore;
};

TEST_F(TransitionTest,
       Transition_atTheDefaults_closesLoadsAndOpensInFrames_withTimeStopped_thenRunsAtScaleOne) {
    // The time scale before the request must not matter: paused and fast-forwarded games have to
    // come out at scale 1 too.
    const TimeCase cases[] = {{"running", 1}, {"paused", 0}, {"fastForward", 3}};
    MakeOverlay();
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetTime().SetTimeScale(c.timeScaleBefore);
        GetTime().SetFixedDeltaTime(c.timeScaleBefore > 0 ? 0.02f : 0);
        const std::string from = driver->GetEngine().Scenes().ActiveSceneName();
        // Picks the scene that isn't active, so that every case is a real change: Next, then
        // Other, then Next again.
        const std::string to = from == "Next" ? "Other" : "Next";
        // The panel is shared by all three cases and its count keeps growing, so each case
        // compares with its own starting value.
        const int clearsBefore = options->clears;
        overlay->SceneTransition(to);
        EXPECT_TRUE(overlay->Transitioning());
        EXPECT_TRUE(doors->Object().ActiveSelf());
        EXPECT_TRUE(driver->GetEngine().Get<AudioListener>()->Paused());
        overlay->SceneTransition(from); // ignored while the first one runs

        Phases p;
        // The limit of 60 frames ends the loop if the transition hangs; ended then stays -1 and
        // the checks below fail.
        for (int frame = 1; frame <= 60 && p.ended < 0; ++frame) {
            driver->Frame();
            p.lowestTopY = std::min(p.lowestTopY, TopY());
            if (p.iconShown < 0 && IconShown()) {
                p.iconShown = frame;
                EXPECT_EQ(IconText(), "Loading");
                EXPECT_EQ(options->clears, clearsBefore + 1)
                    << "the old scene's listeners go as loading starts";
            }
            if (p.sceneLoaded < 0 && driver->GetEngine().Scenes().ActiveSceneName() == to)
                p.sceneLoaded = frame;
            if (p.iconShown > 0 && p.iconHidden < 0 && !IconShown()) p.iconHidden = frame;
            // Time is checked while the transition is still running, because on its last frame the
            // scale is already back at 1.
            if (!overlay->Transitioning())
                p.ended = frame;
            else if (GetTime().TimeScale() != 0 || GetTime().FixedDeltaTime() != 0)
                p.timeStoodStill = false;
            // Looked up afresh each frame, since loading replaces the scene's objects and a
            // pointer from an earlier frame could dangle. Before the first load there is no
            // counter, hence the null check.
            auto* counter = driver->GetWorld().FindComponent<StepCounter>();
            if (p.sceneLoaded > 0 && counter && overlay->Transitioning() && counter->steps > 0)
                p.newSceneStepped = true;
        }
        // Closing: 0.2 s in 0.02 s frames and one frame to notice; one frame of the
        // icon before the load; the load; opening: 0.3 s and one frame.
        EXPECT_EQ(p.iconShown, 11);
        // Closing takes 0.2 / 0.02 = 10 frames plus one to notice, so the icon shows on frame 11
        // and the scene changes on frame 12.
        EXPECT_EQ(p.sceneLoaded, 12);
        EXPECT_EQ(p.iconHidden, 13);
        // Opening takes 0.3 / 0.02 = 15 frames plus one, counted from the frame on which the icon
        // went: 13 + 16 = 29.
        EXPECT_EQ(p.ended, 29);
        // The top door moves down to close, so its lowest position shows that it closed fully.
        EXPECT_NEAR(p.lowestTopY, doors->topClosedY, 1e-3);
        EXPECT_NEAR(TopY(), doors->topOpenY, 1e-3);
        EXPECT_TRUE(p.timeStoodStill);
        EXPECT_FALSE(p.newSceneStepped);
        EXPECT_FALSE(doors->Object().ActiveSelf());
        EXPECT_FALSE(driver->GetEngine().Get<AudioListener>()->Paused());
        EXPECT_EQ(GetTime().TimeScale(), 1.0f);
        EXPECT_EQ(GetTime().FixedDeltaTime(), Time::DEFAULT_STEP);

        auto* counter = driver->GetWorld().FindComponent<StepCounter>();
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->timeScaleAtAwake, 0.0f) << "the new scene is created behind closed doors";
        driver->Frame();
        EXPECT_GT(counter->steps, 0) << "steps run once the doors are open";
        EXPECT_EQ(driver->GetWorld().FindAllWithTag("TransitionCanvas").size(), 1u)
            << "the new scene's copy of the overlay removed itself";
        EXPECT_EQ(driver->GetWorld().FindWithTag("TransitionCanvas"), &overlay->Object());
    }
}

TEST_F(TransitionTest, Doors_travelHalfTheScreenHeight_followingARotation) {
    MakeOverlay();
    for (int height : {1080, 1920}) {
        SCOPED_TRACE(height);
        // The first pass is 1920 × 1080 and the second 1080 × 1920, as if the device had been
        // turned between two transitions.
        driver->GetEngine().GetInput().SetScreenSize(height == 1080 ? 1920 : 1080, height);
        overlay->SceneTransition("Next");
        const float scale = doors->canvas->ScaleFactor();
        // Dividing by the canvas scale turns pixels into canvas units: at a scale of 1, a height
        // of 1080 gives a travel of 540.
        EXPECT_NEAR(doors->doorHeight, height / scale * 0.5f, 1e-3);
        // No frame has run since the request, so the top door still stands at its open position, a
        // full travel above closed.
        EXPECT_NEAR(TopY(), doors->topClosedY + doors->doorHeight, 1e-3) << "closing starts from open";
        EXPECT_NEAR(doors->bottomOpenY, doors->bottomClosedY - doors->doorHeight, 1e-3);
        for (int i = 0; i < 60 && overlay->Transitioning(); ++i)
            driver->Frame();
        EXPECT_FALSE(overlay->Transitioning());
    }
}

struct SaveCase {
    const char* name;
    bool defaultTime;
    float displayTime;
};

TEST_F(TransitionTest, Saving_showsTheIconForItsTimeInRealSeconds) {
    // For the case that calls Save without an argument, displayTime is the default the overlay is
    // expected to use.
    const SaveCase cases[] = {{"winning", true, 0.75f}, {"options", false, 0.3f}};
    MakeOverlay();
    GetTime().SetTimeScale(0); // real time: it runs while the game is paused
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.defaultTime)
            overlay->Save();
        else
            overlay->Save(c.displayTime);
        EXPECT_TRUE(IconShown());
        EXPECT_EQ(IconText(), "Saving");
        // The two checks bracket the end of the display: for 0.75 seconds the icon must still show
        // at 0.72 and be gone by 0.78. The margin is wider than one 0.02 second frame.
        driver->RunSeconds(c.displayTime - 0.03);
        EXPECT_TRUE(IconShown());
        driver->RunSeconds(0.06);
        EXPECT_FALSE(IconShown());
    }
}

struct SparkCase {
    const char* name;
    std::vector<std::string> flagsSet;
    Color expected;
};

TEST_F(TransitionTest, SparkColour_firstSetFlagInTheArraysOrderDecides) {
    // Each colour fills a different channel, so a mix-up shows in the comparison; the names are
    // labels, not the real shades.
    const Color amber{1, 0, 0, 1}, yellow{0, 1, 0, 1}, cyan{0, 0, 1, 1};
    // In the case with both flags the save lists SparkInfused first, yet yellow wins, because the
    // order of the overlay's array decides and not that of the save.
    const SparkCase cases[] = {
        {"noFlag", {}, amber},
        {"second", {"SparkInfused"}, cyan},
        {"both", {"SparkInfused", "VitalFlare"}, yellow},
        {"unrelated", {"SomethingElse"}, amber},
    };
    SceneObject* data = driver->GetWorld().CreateObject("GameData");
    data->tag = "GameData";
    SaveData* save = data->AddComponent<SaveData>();
    MakeOverlay();
    overlay->sparkFlags = {"VitalFlare", "SparkInfused"};
    // Parallel to sparkFlags: the colour at an index belongs to the flag at the same index.
    overlay->sparkColors = {yellow, cyan};
    Image* spark = overlay->loadingIcon->GetComponent<Image>();
    for (const SparkCase& c : cases) {
        SCOPED_TRACE(c.name);
        save->flags = c.flagsSet;
        // Without a matching flag the colour is left as it was, so it is reset here; otherwise the
        // previous case's colour would remain.
        spark->SetColor(amber);
        overlay->UpdateSparkColor();
        Color shown = spark->GetColor();
        EXPECT_EQ(shown.r, c.expected.r);
        EXPECT_EQ(shown.g, c.expected.g);
        EXPECT_EQ(shown.b, c.expected.b);
    }
}

// The shipped overlay follows the story's own flag names: the spark takes the
// second colour once the save carries "SInfused".
TEST_F(TransitionTest, SparkColour_shippedOverlay_followsTheStoryFlag) {
    SceneObject* data = driver->GetWorld().CreateObject("GameData");
    data->tag = "GameData";
    SaveData* save = data->AddComponent<SaveData>();
    MakeOverlay();
    ASSERT_EQ(overlay->sparkFlags, (std::vector<std::string>{"VitalFlare", "SInfused"}));
    ASSERT_EQ(overlay->sparkColors.size(), 2u);
    Image* spark = overlay->loadingIcon->GetComponent<Image>();
    const Color before = spark->GetColor();
    save->flags = {"SInfused"};
    overlay->UpdateSparkColor();
    const Color shown = spark->GetColor();
    // Index 1 is the place of SInfused in the flag list checked above.
    const Color infused = overlay->sparkColors[1];
    EXPECT_EQ(shown.r, infused.r);
    EXPECT_EQ(shown.g, infused.g);
    EXPECT_EQ(shown.b, infused.b);
    // The starting colour must differ from the expected one, or the matches above would prove
    // nothing.
    EXPECT_FALSE(before.r == infused.r && before.g == infused.g && before.b == infused.b);
}

} // namespace
} // namespace vx::test
