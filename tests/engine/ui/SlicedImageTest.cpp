// A nine-sliced image drawn by the headless backend reads as one piece: no
// seam between its slices, whether drawn opaque or see-through (a disabled
// button is drawn at half alpha).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Sprite.h"

namespace vx::test {
namespace {

// One flat colour with a ten-unit border: any pixel of another shade is a seam.
std::shared_ptr<const Sprite> FlatPanel() {
    std::string error;
    auto sheet = SpriteSheet::FromSvg(
        "test/flat.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30" data-border="10 10 10 10">)"
        R"(<rect width="30" height="30" fill="#ffffff"/></svg>)",
        error);
    // A sheet that fails to parse yields null, which the test turns into a fatal failure before it
    // builds the scene.
    return sheet ? Sprite::Create(sheet, *sheet->Find(""), "test/flat.svg") : nullptr;
}

struct Case {
    float alpha;
    Vec2 size, position; // canvas units, odd sizes and fractions included
};

class SlicedImageTest : public ::testing::TestWithParam<Case> {};

TEST_P(SlicedImageTest, DrawsOneEvenShadeAcrossItsSlices) {
    const Case& c = GetParam();
    constexpr int W = 640, H = 360;
    EngineConfig config;
    // A set variable wins, even an empty one; the search runs only when getenv returns null.
    const char* content = std::getenv("VORNEX_CONTENT");
    config.contentRoot = content ? content : FindContentRoot(nullptr);
    config.screenWidth = W, config.screenHeight = H;
    Engine engine(config);
    // Declared after the engine it is opened on, so it is destroyed first.
    SdlHeadlessBackend backend;
    BackendConfig screen;
    screen.width = W, screen.height = H;
    ASSERT_TRUE(backend.Open(engine, screen));
    InstallUi(engine);
    auto sprite = FlatPanel();
    ASSERT_TRUE(sprite);

    SceneObject* canvas = engine.GetWorld().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* panel = engine.GetWorld().CreateObject("Panel", canvas);
    auto* rect = panel->AddComponent<RectTransform>();
    // With anchors and pivot all at the lower left, the position is the panel's lower-left corner
    // and the size delta its full size.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(c.position);
    rect->SetSizeDelta(c.size);
    auto* image = panel->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetImageType(Image::ImageType::SLICED);
    image->SetColor({1, 1, 1, c.alpha});
    for (int i = 0; i < 3; ++i)
        engine.Frame(backend.NextFrameSeconds());
    // The loop calls this before each frame; the extra call follows the last frame before any
    // pixel is read.
    backend.NextFrameSeconds();

    Vec2 corners[4];
    rect->ScreenCorners(corners);
    // Rounds inwards and drops a further pixel, keeping blended edge pixels out of the scan: from
    // 40.3 to 341.3 gives x0 = 42 and x1 = 340, and the loop stops at 339.
    const int x0 = static_cast<int>(std::ceil(corners[0].x)) + 1, x1 = static_cast<int>(corners[2].x) - 1;
    const int y0 = static_cast<int>(std::ceil(corners[0].y)) + 1, y1 = static_cast<int>(corners[2].y) - 1;
    const Color middle = backend.PixelAt((x0 + x1) / 2, (y0 + y1) / 2);
    // Eight pixels out on both axes is clear of the panel; the smallest x0 among the cases is 12,
    // so the sample stays on screen.
    const Color outside = backend.PixelAt(x0 - 8, y0 - 8);
    // White blended over the background: an outside of 0.2 at half alpha gives 0.6. Slices
    // overlapping there would give 0.8, and a gap would stay near 0.2.
    EXPECT_NEAR(middle.r, outside.r + (1 - outside.r) * c.alpha, 0.02f) << outside.r;
    int off = 0, firstX = -1, firstY = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (std::fabs(backend.PixelAt(x, y).r - middle.r) > 0.02f && off++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(off, 0) << "first at (" << firstX << ", " << firstY << ") of (" << x0 << ".." << x1 << ", " << y0
                      << ".." << y1 << ")";
}

// The last panel is 23 high, leaving 3 units between its borders.
INSTANTIATE_TEST_SUITE_P(Panels, SlicedImageTest,
                         ::testing::Values(Case{1.0f, {301, 157}, {40.3f, 30.6f}}, Case{0.5f, {301, 157}, {40.3f, 30.6f}},
                                           Case{0.5f, {64, 41}, {300, 200}}, Case{0.5f, {517, 23}, {10.5f, 300.5f}}));

} // namespace
} // namespace vx::test
