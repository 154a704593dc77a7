#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

/// The screen rectangle (lower left, size) of an unrotated rect transform.
UiRect ScreenRect(const RectTransform& r) {
    Vec2 c[4];
    r.ScreenCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

struct ScreenShape {
    int width, height;
};

class RectTransformShapes : public UiFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    RectTransformShapes() : UiFixture(GetParam().width, GetParam().height) {}
};

// Every rectangle is worked out by hand from the anchors, pivot, position and
// size, with W × H the screen (the canvas has scale 1).
TEST_P(RectTransformShapes, AnchorsOffsetsAndPivots_placeRectanglesOnEveryScreenShape) {
    const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
    SceneObject& canvas = MakeCanvas()->Object();

    // Bottom-left corner anchor, pivot at its own lower left.
    auto* corner = MakeRect(canvas, "Corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    // Top-right anchor, pivot at its own upper right, pulled inwards.
    auto* topRight = MakeRect(canvas, "TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    // Stretched over the whole canvas, inset by its offsets.
    auto* stretch = MakeRect(canvas, "Stretch", {0, 0}, {1, 1});
    stretch->SetOffsetMin({20, 30});
    stretch->SetOffsetMax({-40, -50});
    // A column in the middle: 300 wide, 100 shorter than the screen.
    auto* column = MakeRect(canvas, "Column", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {300, -100});
    // A strip at the right edge as the toolbar lays it out: offsets cleared, then
    // the width set keeping the anchors, then moved in from the edge.
    auto* strip = MakeRect(canvas, "Strip", {1, 0}, {1, 1}, {1, 0.5f});
    strip->SetOffsetMin({0, 0});
    strip->SetOffsetMax({0, 0});
    strip->SetSizeWithCurrentAnchors(0, 120);
    strip->SetAnchoredPosition({-15, 0});

    ExpectRect(ScreenRect(*corner), 10, 20, 100, 50);
    ExpectRect(ScreenRect(*topRight), W - 210, H - 110, 200, 100);
    ExpectRect(ScreenRect(*stretch), 20, 30, W - 60, H - 80);
    ExpectRect(ScreenRect(*column), W / 2 - 150, 50, 300, H - 100);
    ExpectRect(ScreenRect(*strip), W - 135, 0, 120, H);
    // Offsets read back as set, and the strip's size delta only holds its width.
    EXPECT_EQ(stretch->OffsetMin(), Vec2(20, 30));
    EXPECT_EQ(stretch->OffsetMax(), Vec2(-40, -50));
    EXPECT_EQ(strip->SizeDelta(), Vec2(120, 0));
    // Local rectangles sit around the pivot.
    ExpectRect(corner->Rect(), 0, 0, 100, 50);
    ExpectRect(topRight->Rect(), -200, -100, 200, 100);
}

INSTANTIATE_TEST_SUITE_P(Landscape_Portrait_Squarer, RectTransformShapes,
                         ::testing::Values(ScreenShape{1920, 1080}, ScreenShape{1080, 1920},
                                           ScreenShape{1440, 1080}));

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, SizeWithCurrentAnchors_setsHeightOfAStretchedRectangle) {
    SceneObject& canvas = MakeCanvas()->Object();
    auto* r = MakeRect(canvas, "R", {0, 0.25f}, {1, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(r->Rect(), -960, -270, 1920, 540);
    r->SetSizeWithCurrentAnchors(1, 100);
    EXPECT_FLOAT_EQ(r->SizeDelta().y, 100 - 540);
    EXPECT_FLOAT_EQ(r->Rect().height, 100);
}

TEST_F(RectTransformTest, Rotation_turnsTheRectangleAboutItsPivot) {
    SceneObject& canvas = MakeCanvas()->Object();
    auto* r = MakeRect(canvas, "Gear", {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {100, 50});
    r->SetLocalRotation(90);
    Vec2 c[4];
    r->ScreenCorners(c);
    // The lower-left corner (-50, -25) turns to (25, -50) about (500, 500).
    EXPECT_NEAR(c[0].x, 525, 1e-3);
    EXPECT_NEAR(c[0].y, 450, 1e-3);
    EXPECT_TRUE(r->ContainsScreenPoint({510, 540}));  // inside the turned rectangle
    EXPECT_FALSE(r->ContainsScreenPoint({540, 510})); // inside the unturned one only
}

TEST_F(RectTransformTest, SiblingIndex_setAndGet) {
    SceneObject& canvas = MakeCanvas()->Object();
    auto* a = MakeRect(canvas, "A");
    auto* b = MakeRect(canvas, "B");
    auto* c = MakeRect(canvas, "C");
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->SiblingIndex(), 0);
    EXPECT_EQ(a->SiblingIndex(), 1);
    EXPECT_EQ(b->SiblingIndex(), 2);
}

struct ScalerCase {
    int width, height;
    float match;
    float expected;
};

class CanvasScalerTest : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {
protected:
    CanvasScalerTest() : UiFixture(GetParam().width, GetParam().height) {}
};

TEST_P(CanvasScalerTest, ScaleWithScreenSize_blendsWidthAndHeightRatios) {
    const ScalerCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->Object().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4);
    // What the game computes with: screen width / scale factor is the canvas width.
    EXPECT_NEAR(canvas->Size().x, c.width / c.expected, 1e-2);
    auto* full = MakeRect(canvas->Object(), "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_NEAR(full->Rect().width, c.width / c.expected, 1e-2);
}

// Ratios: 1280/1920 = 720/1080 = 2/3; 2400 × 1080 gives 1.25 wide and 1 high,
// 2^(0.5·log2 1.25) = 1.1180; portrait 1080 × 1920: 0.5625 wide, 1.7778 high.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerTest,
    ::testing::Values(ScalerCase{1280, 720, 0.5f, 2.0f / 3.0f}, ScalerCase{2400, 1080, 0.5f, 1.118034f},
                      ScalerCase{2400, 1080, 1.0f, 1.0f}, ScalerCase{1080, 1920, 0.0f, 0.5625f},
                      ScalerCase{1080, 1920, 1.0f, 1.777778f}, ScalerCase{1080, 1920, 0.5f, 1.0f}));

TEST_F(RectTransformTest, Canvas_followsAScreenResize) {
    Canvas* canvas = MakeCanvas();
    auto* full = MakeRect(canvas->Object(), "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(full->Rect().width, 1920);
    GetEngine().GetInput().SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(full->Rect().width, 1080);
    EXPECT_FLOAT_EQ(full->Rect().height, 1920);
}

} // namespace
} // namespace vx::test
