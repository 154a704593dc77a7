#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "tests/ui/toolbar/ToolbarScene.h"

namespace vx::test {
namespace {

float Hundredths(float v) {
    return std::round(v * 100) / 100;
}

// 30 × 14 cells on a 16 : 9 screen: close-up 5 / (1.185 + 0.333), the height
// fit 12 × 0.5 − 0.5 and the width fit (28 × 0.5 − 0.5) / 1.778, starting at
// the middle one. Clicks go to the whole level (centred, scrolling off), then
// to the close-up (back where the camera was before that zoom-out), then back.
TEST(ToolbarZoom, ThreeLevels_cycleThroughTheWholeLevel) {
    ToolbarScene s;
    ZoomButton& zoom = *s.zoom;
    ASSERT_EQ(zoom.zoomSizes.size(), 3u);
    EXPECT_FLOAT_EQ(Hundredths(zoom.zoomSizes[0]), 3.29f);
    EXPECT_FLOAT_EQ(zoom.zoomSizes[1], 5.5f);
    EXPECT_FLOAT_EQ(Hundredths(zoom.zoomSizes[2]), 7.59f);
    EXPECT_EQ(zoom.zoomScale, 1);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 5.5f);
    EXPECT_EQ(zoom.icon->GetSprite(), zoom.zoomOutSprite);
    auto* panel = s.level->scrollPanel ? s.level->scrollPanel->GetComponent<ScrollPanel>() : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->scrollDisabled);
    EXPECT_EQ(s.camera->backgroundColor, (Color{0, 0, 0, 1}));

    const Vec3 before = s.camera->Object().transform.Position();
    s.Tap(zoom.Object());
    EXPECT_NEAR(s.camera->orthographicSize, 7.59375f, 1e-4);
    EXPECT_EQ(s.camera->Object().transform.Position(), Vec3(14.5f, 6.5f, -10));
    EXPECT_TRUE(panel->scrollDisabled);
    EXPECT_EQ(zoom.icon->GetSprite(), zoom.zoomInSprite);
    EXPECT_EQ(s.MenuClip(), s.sounds->testZoomOut);

    s.Tap(zoom.Object());
    EXPECT_NEAR(s.camera->orthographicSize, 3.29268f, 1e-4);
    EXPECT_FALSE(panel->scrollDisabled);
    EXPECT_EQ(s.MenuClip(), s.sounds->testZoomIn);
    EXPECT_NEAR(s.camera->Object().transform.Position().x, before.x, 1e-4);
    EXPECT_NEAR(s.camera->Object().transform.Position().y, before.y, 1e-4);

    s.Tap(zoom.Object());
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 5.5f);
    EXPECT_EQ(s.MenuClip(), s.sounds->testZoomOut);

    // Turned to portrait with the whole level in view: it stays selected.
    s.Tap(zoom.Object());
    s.GetEngine().GetInput().SetScreenSize(1080, 1920);
    s.Driver().Frame();
    EXPECT_TRUE(zoom.AtLast());
    EXPECT_TRUE(panel->scrollDisabled);
    EXPECT_EQ(s.camera->Object().transform.Position(), Vec3(14.5f, 6.5f, -10));
}

// 20 × 12 cells computes [3.29, 4.5, 4.78]; 4.78 − 4.5 < 1.5 drops 4.5 and
// 4.78 − 3.29 = 1.49 < 1.5 drops 3.29: one level, always the zoom-in icon,
// scrolling off, and a click only plays the zoom-in sound.
TEST(ToolbarZoom, SmallLevel_keepsOneLevel) {
    ToolbarSceneOptions o;
    o.cellsWide = 20, o.cellsHigh = 12;
    ToolbarScene s(o);
    ZoomButton& zoom = *s.zoom;
    ASSERT_EQ(zoom.zoomSizes.size(), 1u);
    EXPECT_FLOAT_EQ(Hundredths(zoom.zoomSizes[0]), 4.78f);
    EXPECT_EQ(zoom.zoomScale, 0);
    auto* panel = s.level->scrollPanel ? s.level->scrollPanel->GetComponent<ScrollPanel>() : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->scrollDisabled);
    EXPECT_EQ(zoom.icon->GetSprite(), zoom.zoomInSprite);
    s.Tap(zoom.Object());
    EXPECT_EQ(s.MenuClip(), s.sounds->testZoomIn);
    EXPECT_NEAR(s.camera->orthographicSize, 4.78125f, 1e-4);
    EXPECT_EQ(s.camera->Object().transform.Position(), Vec3(9.5f, 5.5f, -10));
    EXPECT_TRUE(panel->scrollDisabled);
}

// A flat level (14 × 5, the first training level) fits its height at 1.0 and
// its width at 3.09, both closer than the close-up 3.29: the levels are put in
// order first, so 3.09 (within 1.5 of 3.29) is dropped and the whole level is
// the close-up's 3.29, where the level starts.
TEST(ToolbarZoom, FlatLevel_ordersTheLevelsClosestFirst) {
    ToolbarSceneOptions o;
    o.cellsWide = 14, o.cellsHigh = 5;
    ToolbarScene s(o);
    ZoomButton& zoom = *s.zoom;
    ASSERT_EQ(zoom.zoomSizes.size(), 2u);
    EXPECT_FLOAT_EQ(zoom.zoomSizes[0], 1.0f);
    EXPECT_FLOAT_EQ(Hundredths(zoom.zoomSizes[1]), 3.29f);
    EXPECT_TRUE(zoom.AtLast());
    EXPECT_EQ(s.camera->Object().transform.Position(), Vec3(6.5f, 2.0f, -10));
}

} // namespace
} // namespace vx::test
