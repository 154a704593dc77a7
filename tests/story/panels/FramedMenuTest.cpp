/*
 * Drives a framed menu frame by frame and checks how it grows open, shows its contents, shrinks
 * and ends up inactive or destroyed. The fixture builds a panel whose minimum height the menu
 * animates, with a body of 300 pixels that takes over the height once shown. RecordingMenu logs
 * the order of the hooks, while the last test uses a real PopupMenu and its button. Heights are
 * compared as exact sequences, so the first step taken within OpenMenu or CloseMenu counts too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/story/panels/FramedMenu.h"
#include "game/story/panels/PopupMenu.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

// A panel that writes down its hooks, into a log that outlives a destroyed panel.
class RecordingMenu : public FramedMenu {
    VX_COMPONENT(RecordingMenu, FramedMenu)
public:
    // Shared so that a test can keep a copy and read the hooks of a panel that has been destroyed.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // A shorthand for the vector behind log. It must be declared after log, since members are
    // initialised in order of declaration, and it dies with the panel.
    std::vector<std::string>& calls = *log;
    Ref<SceneObject> body;
    void OnOpened() override { calls.push_back("OnOpened"); }
    void OnClosed() override {
        calls.push_back("OnClosed");
        // Passed on, so that whatever the base does on closing still takes place.
        FramedMenu::OnClosed();
    }
    void ActivateContents(bool active) override {
        calls.push_back(active ? "ActivateContents(true)" : "ActivateContents(false)");
        // A panel without a body just logs the call.
        if (SceneObject* o = body.Get()) o->SetActive(active);
    }
};
VX_REGISTER_COMPONENT(RecordingMenu)

// A framed panel whose body asks for 300 pixels once shown: a column with a
// size fitter, its own layout element animated by the menu.
class FramedMenuTest : public UiFixture {
protected:
    // The menu finds everything set before it first runs, because the panel is left inactive until
    // OpenMenu. With the body hidden, bg's minimum height decides the panel's height; with it
    // shown, the body's 300 does.
    template <class M> M* MakePanel(float closed, float minOpen) {
        SceneObject& canvas = MakeCanvas()->Object();
        frameRect = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {400, 0});
        SceneObject& panel = frameRect->Object();
        panel.AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
        panel.AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PREFERRED_SIZE);
        bg = panel.AddComponent<LayoutElement>();
        body = &MakeRect(panel, "Body")->Object();
        body->AddComponent<LayoutElement>()->SetPreferredHeight(300);
        M* menu = panel.AddComponent<M>();
        menu->bgElement = bg;
        menu->closedHeight = closed;
        menu->minOpenHeight = minOpen;
        panel.SetActive(false);
        return menu;
    }
    RecordingMenu* MakeRecording(float closed = 0, float minOpen = 100) {
        RecordingMenu* m = MakePanel<RecordingMenu>(closed, minOpen);
        m->body = body;
        return m;
    }
    float Height() const { return frameRect->Rect().height; }
    /// Minimum heights right after the call and after each of the next `frames` frames.
    std::vector<float> MinHeights(int frames) {
        // Starts with the value before any frame, so the result has frames + 1 entries.
        std::vector<float> out{bg->MinHeight()};
        for (int i = 0; i < frames; ++i) {
            Driver().Frame();
            out.push_back(bg->MinHeight());
        }
        return out;
    }

    RectTransform* frameRect = nullptr;
    LayoutElement* bg = nullptr;
    SceneObject* body = nullptr;
};

TEST_F(FramedMenuTest, Opening_growsByAFifthPerFrameThenShowsTheContentsAndRestsAtTheClosedHeight) {
    RecordingMenu* menu = MakeRecording();
    menu->OpenMenu();
    EXPECT_TRUE(menu->Object().ActiveSelf());
    EXPECT_TRUE(menu->IsOpen()); // already while growing
    // A fifth of the way from 0 to 100 is 20 per step. The call itself takes the first step and
    // four frames the rest; the contents wait for the fifth frame.
    EXPECT_EQ(MinHeights(4), (std::vector<float>{20, 40, 60, 80, 100}));
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"ActivateContents(false)"}));
    Driver().Frame();
    EXPECT_TRUE(body->ActiveSelf());
    // The minimum drops back to the closed height, since the body now holds the panel open.
    EXPECT_FLOAT_EQ(bg->MinHeight(), 0);
    EXPECT_FLOAT_EQ(Height(), 300);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->calls,
              (std::vector<std::string>{"ActivateContents(false)", "ActivateContents(true)", "OnOpened"}));
}

TEST_F(FramedMenuTest, Opening_takesTheSameFramesWhateverTheTimeScale) {
    for (float scale : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        RecordingMenu* menu = MakeRecording();
        GetEngine().GetTime().SetTimeScale(scale);
        // At scale 0 both the scaled time and the fixed step stand still, yet the fifth frame must
        // show the contents as it does at 1 and 3.
        GetEngine().GetTime().SetFixedDeltaTime(scale * Time::DEFAULT_STEP);
        menu->OpenMenu();
        Driver().Frames(4);
        EXPECT_FALSE(body->ActiveSelf());
        Driver().Frame();
        EXPECT_TRUE(body->ActiveSelf());
        EXPECT_EQ(menu->calls.back(), "OnOpened");
        // The parent is the canvas made for this round; removing it takes the panel along.
        GetWorld().RemoveNow(menu->Object().Parent());
    }
}

TEST_F(FramedMenuTest, OpeningWithoutRoomToGrow_showsTheContentsInTheFirstFrame) {
    struct Case {
        float closed, minOpen, mult;
    };
    // No distance to cover, a negative distance, a first step that covers all 100 at once, and one
    // that would overshoot to 400: in each case growth has nothing left to do after the call.
    for (Case c : {Case{50, 50, 0.2f}, Case{80, 20, 0.2f}, Case{0, 100, 1.0f}, Case{0, 100, 4.0f}}) {
        SCOPED_TRACE(testing::Message() << c.closed << " " << c.minOpen << " " << c.mult);
        RecordingMenu* menu = MakeRecording(c.closed, c.minOpen);
        menu->openMult = c.mult;
        menu->OpenMenu();
        Driver().Frame();
        EXPECT_TRUE(body->ActiveSelf());
        EXPECT_FLOAT_EQ(bg->MinHeight(), c.closed);
        GetWorld().RemoveNow(menu->Object().Parent());
    }
}

TEST_F(FramedMenuTest, Closing_shrinksFromTheLaidOutHeightThenDeactivatesOrDestroys) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        RecordingMenu* menu = MakeRecording();
        menu->OpenMenu();
        Driver().Frames(5);
        ASSERT_FLOAT_EQ(Height(), 300);
        menu->calls.clear();
        // Copied now, because menu may not be touched once the panel is destroyed.
        const std::shared_ptr<std::vector<std::string>> calls = menu->log;
        const Ref<SceneObject> panel = &menu->Object();
        if (destroy)
            menu->CloseMenu(true);
        else
            menu->CloseMenu();
        EXPECT_FALSE(body->ActiveSelf());
        // Shrinking begins at the laid-out 300, not at the minimum height of 0: a fifth is 60, and
        // the call takes the first step to 240.
        EXPECT_EQ(MinHeights(4), (std::vector<float>{240, 180, 120, 60, 0}));
        EXPECT_TRUE(menu->IsOpen()); // still while shrinking
        EXPECT_TRUE(panel->ActiveSelf());
        Driver().Frame();
        EXPECT_EQ(*calls, (std::vector<std::string>{"ActivateContents(false)", "ActivateContents(true)",
                                                    "OnClosed"}));
        if (destroy) {
            // The Ref turns false with its object, whereas menu would dangle; hence the checks
            // through menu stand in the other branch.
            EXPECT_FALSE(panel);
        } else {
            ASSERT_TRUE(panel);
            EXPECT_FALSE(panel->ActiveSelf());
            EXPECT_FALSE(menu->IsOpen());
            EXPECT_TRUE(body->ActiveSelf()); // ready to be shown again by activating it
            EXPECT_FLOAT_EQ(bg->MinHeight(), 0);
            GetWorld().RemoveNow(panel->Parent());
        }
    }
}

TEST_F(FramedMenuTest, ClosingWhileStillGrowing_shrinksFromTheCurrentHeightAndNeverReopens) {
    RecordingMenu* menu = MakeRecording();
    menu->OpenMenu();
    Driver().Frames(2); // 60 high
    menu->CloseMenu();
    // Two frames after the call's own step make 20, 40, 60. A fifth of 60 is 12, so the steps are
    // 48 down to 0, and the sixth value shows that growth does not start again.
    EXPECT_EQ(MinHeights(5), (std::vector<float>{48, 36, 24, 12, 0, 0}));
    EXPECT_FALSE(menu->Object().ActiveSelf());
    // The opening was cut off before its end, so its hook must not be heard later either.
    EXPECT_EQ(std::count(menu->calls.begin(), menu->calls.end(), "OnOpened"), 0);
}

// The pop-up's close button, tapped on screen, closes it and resumes the game
// at the normal speed whatever the time was set to before.
TEST_F(FramedMenuTest, PopupClosedByItsButton_leavesTheGameRunningAtNormalSpeed) {
    struct Case {
        float scale, step;
    };
    // Paused, three times as fast with its longer step, and already normal.
    for (Case c : {Case{0, 0}, Case{3, 0.06f}, Case{1, 0.02f}}) {
        SCOPED_TRACE(c.scale);
        PopupMenu* popup = MakePanel<PopupMenu>(0, 100);
        RectTransform* close =
            MakeRect(*body, "Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80});
        close->Object().AddComponent<Image>();
        popup->closeButton = close->Object().AddComponent<Button>();
        popup->contents = {Ref<SceneObject>(body)};
        GetEngine().GetTime().SetTimeScale(c.scale);
        GetEngine().GetTime().SetFixedDeltaTime(c.step);
        popup->OpenMenu();
        // One frame more than the five that opening takes, so the button is shown and laid out
        // before its corners are read.
        Driver().Frames(6);
        ASSERT_TRUE(body->ActiveInHierarchy());
        Vec2 corners[4];
        close->ScreenCorners(corners);
        // Corners 0 and 2 lie opposite each other, so halfway between them is the button's centre.
        Tap((corners[0] + corners[2]) * 0.5f);
        EXPECT_FALSE(body->ActiveSelf());
        Driver().Frames(6);
        EXPECT_FALSE(popup->Object().ActiveSelf());
        EXPECT_FLOAT_EQ(GetEngine().GetTime().TimeScale(), 1);
        EXPECT_FLOAT_EQ(GetEngine().GetTime().FixedDeltaTime(), 0.02f);
        GetWorld().RemoveNow(popup->Object().Parent());
    }
}

} // namespace
} // namespace vx::test
