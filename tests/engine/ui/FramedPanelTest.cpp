#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

// A pop-up frame that grows over a few frames before its contents appear and
// shrinks before it is hidden, written only against the toolkit: the frame's
// layout element's minimum height is animated, its column and size fitter
// make it as tall as its contents ask once they are shown.
class GrowingFrame : public Component {
    VX_COMPONENT(GrowingFrame, Component)
public:
    Ref<LayoutElement> background;
    Ref<SceneObject> contents;
    float minOpenHeight = 100, closedHeight = 0, openMult = 0.2f;
    std::vector<float> minHeights; // per frame, as set

    void Open() {
        contents->SetActive(false);
        StartRoutine("Open", OpenRoutine());
    }
    void Close() {
        // Shrink from what is on screen: the frame's laid-out height.
        background->SetMinHeight(background->GetComponent<RectTransform>()->Rect().height);
        contents->SetActive(false);
        StartRoutine("Close", CloseRoutine());
    }
    bool closed = false;

private:
    Routine OpenRoutine() {
        background->SetMinHeight(closedHeight);
        const float step = (minOpenHeight - closedHeight) * openMult;
        while (background->MinHeight() < minOpenHeight) {
            background->SetMinHeight(std::min(background->MinHeight() + step, minOpenHeight));
            minHeights.push_back(background->MinHeight());
            co_await NextFrame();
        }
        contents->SetActive(true);
        background->SetMinHeight(closedHeight);
    }
    Routine CloseRoutine() {
        const float step = (background->MinHeight() - closedHeight) * openMult;
        while (background->MinHeight() > closedHeight) {
            background->SetMinHeight(std::max(background->MinHeight() - step, closedHeight));
            co_await NextFrame();
        }
        contents->SetActive(true);
        closed = true;
    }
};
VX_REGISTER_COMPONENT(GrowingFrame)

class FramedPanelTest : public UiFixture {
protected:
    FramedPanelTest() {
        SceneObject& canvas = MakeCanvas()->Object();
        frameRect = MakeRect(canvas, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {400, 0});
        frameRect->Object().AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
        frameRect->Object().AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PREFERRED_SIZE);
        auto* element = frameRect->Object().AddComponent<LayoutElement>();
        RectTransform* body = MakeRect(frameRect->Object(), "Contents");
        body->Object().AddComponent<LayoutElement>()->SetPreferredHeight(300);
        frame = frameRect->Object().AddComponent<GrowingFrame>();
        frame->background = element;
        frame->contents = &body->Object();
    }
    float Height() const { return frameRect->Rect().height; }
    RectTransform* frameRect;
    GrowingFrame* frame;
};

TEST_F(FramedPanelTest, Opening_growsTwentyPerFrameThenTakesTheContentsHeight) {
    std::vector<float> heights;
    frame->Open();
    heights.push_back(Height()); // the first step happens at once
    for (int i = 0; i < 4; ++i) {
        Driver().Frame();
        heights.push_back(Height());
    }
    EXPECT_EQ(heights, (std::vector<float>{20, 40, 60, 80, 100}));
    EXPECT_FALSE(frame->contents->ActiveSelf());
    Driver().Frame(); // the contents appear; the minimum rests at the closed height
    EXPECT_TRUE(frame->contents->ActiveSelf());
    EXPECT_FLOAT_EQ(frame->background->MinHeight(), 0);
    EXPECT_FLOAT_EQ(Height(), 300);
}

TEST_F(FramedPanelTest, OpeningWhilePaused_takesTheSameFrames) {
    GetEngine().GetTime().SetTimeScale(0);
    GetEngine().GetTime().SetFixedDeltaTime(0);
    frame->Open();
    Driver().Frames(5);
    EXPECT_TRUE(frame->contents->ActiveSelf());
    EXPECT_FLOAT_EQ(Height(), 300);
}

TEST_F(FramedPanelTest, Closing_shrinksFromTheLaidOutHeightBySixtyPerFrame) {
    frame->Open();
    Driver().Frames(5);
    ASSERT_FLOAT_EQ(Height(), 300);
    std::vector<float> heights;
    frame->Close();
    heights.push_back(Height());
    for (int i = 0; i < 4; ++i) {
        Driver().Frame();
        heights.push_back(Height());
    }
    EXPECT_EQ(heights, (std::vector<float>{240, 180, 120, 60, 0}));
    EXPECT_FALSE(frame->closed);
    Driver().Frame();
    EXPECT_TRUE(frame->closed);
}

} // namespace
} // namespace vx::test
