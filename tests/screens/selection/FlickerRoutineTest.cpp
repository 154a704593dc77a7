/*
 * Runs the flicker on a bare component in a small inline scene, to check its timing and its
 * obedience to the option apart from the shipped buttons. The component registers itself on Start,
 * and its CheckOptions restarts the routine on its panel. The fixture boots, stores the option and
 * loads the scene again, so that a test begins with the option already set. The tests then step
 * frames and watch whether the panel is active, or change the option and call the options'
 * listeners directly, with no panel to press.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/progress/SaveData.h"
#include "game/screens/selection/FlickerRoutine.h"
#include "game/services/OptionsCanvas.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {

/// The least a flickering button is: its panel, its bounds, and its CheckOptions.
class AFlickeringButton : public Component {
    VX_COMPONENT(AFlickeringButton, Component)
public:
    Ref<Image> flickerPanel;
    // The bounds of the wait between flickers, in seconds. The expected counts in the tests are
    // worked out from them, so they have to change together.
    FlickerRoutine flicker{1, 10};
    // Counts the calls, so that a test can tell a single registration from a double one.
    int checks = 0;

    // Nothing else in this class leads to CheckOptions. The tests expect the flicker to run before
    // any confirmation, so registering must also bring about a first check.
    void Start() override { FlickerRoutine::Register(*this); }
    void CheckOptions() {
        ++checks;
        // The restart is asked for whatever the option says. The routine itself has to read the
        // option and stay stopped when flickering is disabled.
        flicker.Restart(*this, flickerPanel);
    }
    static void Describe(TypeBuilder<AFlickeringButton>& t) {
        // Makes the reference known by name, so that the scene can fill it with the path
        // "Canvas/Button/Flicker".
        t.Field("flickerPanel", &AFlickeringButton::flickerPanel);
    }
};
VX_REGISTER_COMPONENT(AFlickeringButton)

namespace {

// The flicker panel starts inactive, so a count begins from a hidden panel and the first showing
// is counted.
const char* SCENE = R"({ "kind": "scene", "version": 1, "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [ { "name": "Button",
          "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" },
                          { "type": "AFlickeringButton", "flickerPanel": "Canvas/Button/Flicker" } ],
          "children": [ { "name": "Flicker", "active": false,
              "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] } ] })";

struct Flickering {
    ScreenRun run;
    AFlickeringButton* button = nullptr;

    // A constructor can't use the fatal ASSERT macros, so a failed start is just recorded here.
    // That is why the tests check button for null before using it.
    explicit Flickering(bool disabledAtStart) {
        run.AddScene("Menu", SCENE);
        EXPECT_TRUE(run.Start("Menu")) << ::testing::PrintToString(run.Log());
        // The save is available only once the game has started, so the option can't be set before
        // the first load.
        run.Save()->SetOption(std::string(FlickerRoutine::OPTION), disabledAtStart, false);
        run.GetEngine().Scenes().LoadScene("Menu"); // again, so the button starts with the option set
        run.FramesUntil([&] { return (button = run.GetWorld().FindComponent<AFlickeringButton>()) != nullptr; });
        run.Frames(2);
    }
    /// How often the panel was shown over that many seconds, and never for more than one frame running.
    int Flickers(double seconds) {
        int shows = 0;
        bool before = false;
        // A frame stands for 0.02 s, so 100 seconds are 5000 frames. Frames are counted rather
        // than game time, which lets the loop end even at time scale 0.
        for (int i = 0; i < seconds / 0.02; ++i) {
            run.Frames(1);
            const bool shown = button->flickerPanel->Object().ActiveSelf();
            EXPECT_FALSE(shown && before) << "shown two frames running";
            // Counts changes from hidden to shown: hidden, shown, hidden, shown gives 2.
            shows += shown && !before;
            before = shown;
        }
        return shows;
    }
    void Confirm(bool disabled) {
        // The option must be stored before the listeners are called, because the restart they
        // cause goes by the stored value.
        run.Save()->SetOption(std::string(FlickerRoutine::OPTION), disabled, false);
        run.GetWorld().FindComponent<OptionsCanvas>()->CallListeners();
    }
};

TEST(FlickerRoutine, flickersWithinItsBounds_waitsWhilePaused_andFollowsTheConfirmedOption) {
    Flickering f(false);
    ASSERT_NE(f.button, nullptr);
    EXPECT_TRUE(f.button->flicker.Running());
    const int shows = f.Flickers(100); // waits of 1..10 s: between 10 and 100 flickers
    EXPECT_GE(shows, 10);
    EXPECT_LE(shows, 100);

    f.run.GetEngine().GetTime().SetTimeScale(0);
    // 30 seconds are three times the longest wait, so a wait that ignored the time scale would
    // show the panel here.
    EXPECT_EQ(f.Flickers(30), 0) << "waits run on scaled time";
    f.run.GetEngine().GetTime().SetTimeScale(1);

    f.Confirm(true);
    EXPECT_FALSE(f.button->flicker.Running());
    EXPECT_EQ(f.Flickers(30), 0);
    f.Confirm(false);
    EXPECT_TRUE(f.button->flicker.Running());
    // With waits of at most 10 seconds, 30 seconds leave room for at least 3 flickers. This shows
    // that the restarted routine really works and doesn't merely report that it runs.
    EXPECT_GE(f.Flickers(30), 3);
}

TEST(FlickerRoutine, withTheOptionOnFromTheStart_neverRuns_andARegisteredButtonIsCheckedOncePerConfirm) {
    Flickering f(true);
    ASSERT_NE(f.button, nullptr);
    EXPECT_FALSE(f.button->flicker.Running());
    EXPECT_EQ(f.Flickers(20), 0);
    // Taken after the start, so that the checks made while loading don't matter and the next
    // confirmation must add exactly one.
    const int checks = f.button->checks;
    f.Confirm(true);
    EXPECT_EQ(f.button->checks, checks + 1);
    EXPECT_FALSE(f.button->flicker.Running());
}

} // namespace
} // namespace vx::test
