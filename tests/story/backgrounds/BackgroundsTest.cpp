/*
 * Checks how story backdrops fit the view and how the alert icon pulses. The sizing, colour and
 * pulse rules are called directly with chosen inputs, so their limits can be tested without a
 * scene. Two further tests load a small JSON scene into a ScreenRun, step frames and read the
 * components back, which shows that the same rules reach the camera, the border, the band and the
 * icon while the game runs.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/story/backgrounds/MiscBackground.h"
#include "game/story/backgrounds/UIBackground.h"
#include "game/story/panels/AlertIcon.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {
namespace {

// The chosen width is half the view's width in world units, so the size is that width divided by
// the aspect: 10 at 16:9 gives 5.625. A width of 0 counts as not set. With nothing to choose, the
// size comes from 7 / (0.5 a + 0.5) instead.
TEST(MiscBackground, orthographicSize_followsTheWidthChosenByAspect) {
    struct Case {
        float aspect, defaultWidth, hor, ver, size;
    };
    // Widths differ within a row so that a wrong choice shows. At aspect 1.5 the wide width gives
    // 6, the default 4 and the tall one about 2.67. The last row shows that a tall screen doesn't
    // borrow the wide width, which would give 18 instead of about 9.33.
    const Case cases[] = {
        {16.0f / 9, 0, 10, 0, 10 / (16.0f / 9)}, // wide, with a width for wide screens
        {16.0f / 9, 6, 0, 0, 6 / (16.0f / 9)},   // wide without one: the default
        {1, 0, 0, 0, 7},                         // nothing set: 7 / (0.5 a + 0.5)
        {2, 0, 0, 0, 7 / 1.5f},
        {0.5f, 6, 0, 4, 4 / 0.5f},   // tall
        {0.67f, 6, 0, 4, 6 / 0.67f}, // exactly 0.67 is ordinary, not tall
        {1.5f, 6, 9, 4, 9 / 1.5f},   // exactly 1.5 is wide
        {0.5f, 0, 9, 0, 7 / 0.75f},  // tall without a tall width or a default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(MiscBackground::OrthographicSize(c.aspect, c.defaultWidth, c.hor, c.ver), c.size, 1e-4);
    }
}

TEST(UIBackground, activeVariant_isClampedToTheList) {
    UIBackground background;
    background.variants = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Variants count from 1: 1 is red, 2 green and 3 blue, so green is expected for 2 alone. Green
    // can't tell red from blue, so the ends of the list are checked again below through their own
    // channels.
    for (const auto& [variant, green] : {std::pair{0, 0.0f}, {1, 0.0f}, {2, 1.0f}, {3, 0.0f}, {9, 0.0f}}) {
        background.activeVariant = variant;
        EXPECT_FLOAT_EQ(background.ActiveColor().g, green) << variant;
    }
    background.activeVariant = 9;
    EXPECT_FLOAT_EQ(background.ActiveColor().b, 1); // above the list: the last
    background.activeVariant = -2;
    EXPECT_FLOAT_EQ(background.ActiveColor().r, 1); // below: the first
}

// A backdrop like the title's: the border and the top 30 % band follow a rotation on the next frame.
TEST(Backgrounds, aRotation_refitsTheCameraTheBorderAndTheBand_onTheNextFrame) {
    ScreenRun run(1920, 1080);
    run.AddScene("Backdrop", R"({ "kind": "scene", "version": 1, "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Backdrop", "components": [ { "type": "MiscBackground", "border": "Backdrop/Border",
              "widthWhenHor": 10, "widthWhenVer": 4 } ],
          "children": [
            { "name": "Band", "components": [ { "type": "SpriteRenderer", "sprite": "art/title/backdrop.svg", "drawMode": "tiled" },
                { "type": "UIBackground", "variants": ["#FF0000", "#00FF00"], "activeVariant": 2, "yScale": 0.3 } ] },
            { "name": "Border", "components": [ { "type": "SpriteRenderer", "sprite": "art/title/border.svg", "drawMode": "sliced" } ] } ] } ] })");
    ASSERT_TRUE(run.Start("Backdrop")) << ::testing::PrintToString(run.Log());
    run.Frames(1);
    Camera* camera = Camera::Main(run.GetWorld());
    auto* border = run.GetWorld().FindComponent<MiscBackground>()->border.Get();
    auto* band = run.GetWorld().FindComponent<UIBackground>();
    ASSERT_TRUE(camera && border && band);
    const float wide = 1920.0f / 1080;
    EXPECT_NEAR(camera->orthographicSize, 10 / wide, 1e-3); // ≈ 5.62
    // The border covers the whole view, and orthographicSize is half its height, so the sides are
    // 2 * 10 and 2 * 5.625.
    EXPECT_NEAR(border->size.x, 20, 1e-3);
    EXPECT_NEAR(border->size.y, 2 * 10 / wide, 1e-3); // 11.25
    // The scene sets activeVariant to 2, the second colour, #00FF00.
    EXPECT_FLOAT_EQ(band->spriteRenderer->color.g, 1);
    // The band spans the view's width and its top 30 %, its top edge on the view's.
    const float h = camera->orthographicSize;
    // The sprite's size is the view's width divided by yScale: 20 / 0.3, about 66.7 units.
    EXPECT_NEAR(band->spriteRenderer->size.x * 0.3f, 2 * h * wide, 1e-3);
    // The band is 0.6 h high, so half of it is 0.3 h and its centre sits at 0.7 h, here about
    // 3.94.
    EXPECT_NEAR(band->Object().transform.localPosition.y + h * 0.3f, h, 1e-3);

    run.Rotate();
    run.Frames(1);
    const float tall = 1080.0f / 1920;
    // The aspect is now 0.5625, below 0.67, so widthWhenVer applies: 4 / 0.5625 is about 7.11.
    EXPECT_NEAR(camera->orthographicSize, 4 / tall, 1e-3);
    EXPECT_NEAR(border->size.x, 8, 1e-3);
    // Read again, because the rotation changed the camera's size and the band has to follow the
    // new one.
    const float h2 = camera->orthographicSize;
    EXPECT_NEAR(band->spriteRenderer->size.x * 0.3f, 2 * h2 * tall, 1e-2);
    EXPECT_NEAR(band->Object().transform.localPosition.y + h2 * 0.3f, h2, 1e-3);
}

// Equal values at 0 and 0.05 s, and at 0.55 and 0.7 s, show that the opacity rests at both ends.
// 0.35 s is on the way up and 1.05 s on the way down. 14.35 s is ten periods plus 0.35 s, so it
// repeats that value.
TEST(AlertIcon, pulsesBetweenHalfAndFullOpacity_everyOnePointFourSeconds) {
    struct Case {
        double t;
        float alpha;
    };
    for (const Case& c : {Case{0, 0.5f},
                          {0.05, 0.5f},
                          {0.35, 0.8f},
                          {0.55, 1.0f},
                          {0.7, 1.0f},
                          {1.05, 0.8f},
                          {1.4, 0.5f},
                          {1.75, 0.8f},
                          {14.35, 0.8f}})
        EXPECT_NEAR(AlertIcon::Pulse(c.t), c.alpha, 1e-4) << c.t;
}

TEST(AlertIcon, keepsPulsingWhileTheGameIsPaused) {
    ScreenRun run;
    run.AddScene("Alert", R"({ "kind": "scene", "version": 1, "objects": [
        { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
          "children": [ { "name": "Alert", "components": [ { "type": "RectTransform" },
              { "type": "Image", "sprite": "art/ui/alert.svg" }, { "type": "AlertIcon" } ] } ] } ] })");
    ASSERT_TRUE(run.Start("Alert")) << ::testing::PrintToString(run.Log());
    // Scaled time stands still from here, so a pulse driven by it would keep one opacity and the
    // low and high below would meet.
    run.GetEngine().GetTime().SetTimeScale(0);
    auto* image = run.GetWorld().FindComponent<AlertIcon>()->icon.Get();
    ASSERT_NE(image, nullptr);
    // Each starts at the opposite end of the pulse, so an icon stuck at half or full opacity fails
    // one of the two checks.
    float low = 1, high = 0;
    for (int i = 0; i < 70; ++i) { // 1.4 s of real time
        run.Frames(1);
        low = std::min(low, image->GetColor().a);
        high = std::max(high, image->GetColor().a);
    }
    EXPECT_NEAR(low, 0.5f, 0.01);
    EXPECT_NEAR(high, 1.0f, 0.01);
}

} // namespace
} // namespace vx::test
