// The whole drawing path, in process: scene file → sprite renderers → Renderer2D
// → SDL's software renderer → pixels and PNG files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/world/RenderDevice.h"
#include "engine/world/SpriteSheet.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(Color c, Rgb want, int tolerance = 3) {
    const int r = int(c.r * 255 + 0.5f), g = int(c.g * 255 + 0.5f), b = int(c.b * 255 + 0.5f);
    if (std::abs(r - want.r) <= tolerance && std::abs(g - want.g) <= tolerance &&
        std::abs(b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << r << ", " << g << ", " << b << "), want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

/// An engine on the headless backend.
struct Screen {
    Screen(const std::filesystem::path& content, int width, int height)
        : engine(EngineConfig{content, 1, width, height, {}}) {
        engine.Log().SetEcho(false);
        BackendConfig config;
        config.width = width, config.height = height;
        opened = backend.Open(engine, config);
    }
    Engine engine;
    SdlHeadlessBackend backend;
    bool opened = false;
};

constexpr const char* SQUARE = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
                               "<rect width='100' height='100' fill='%s'/></svg>";

std::string Square(const char* colour) {
    char text[200];
    std::snprintf(text, sizeof text, SQUARE, colour);
    return text;
}

// 400 x 200 pixels, 20 pixels per unit: screen x = 200 + 20 x, screen y = 100 + 20 y.
constexpr const char* FIXTURE_SCENE = R"({"kind": "scene", "version": 1, "objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#102030"}]},
  {"name": "Green", "position": [-3, 0, 0], "scale": [4, 4], "components": [
    {"type": "SpriteRenderer", "sprite": "art/green.svg", "sortingLayerName": "Objects"}]},
  {"name": "Red", "position": [-5, 0, 0], "scale": [4, 4], "components": [
    {"type": "SpriteRenderer", "sprite": "art/red.svg", "sortingLayerName": "Background"}]},
  {"name": "Veil", "position": [-6, 0, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "art/white.svg", "color": "#ffffff80", "sortingLayerName": "Foreground"}]},
  {"name": "Mirror", "position": [5, 0, 0], "scale": [2, 2], "components": [
    {"type": "SpriteRenderer", "sprite": "art/halves.svg", "flipX": true}]},
  {"name": "Tinted", "position": [5, 3.5, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "art/white.svg", "color": "#3366cc"}]},
  {"name": "Frame", "position": [0, -3, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "art/frame.svg", "drawMode": "sliced", "size": [4, 2]}]}
]})";

class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("settings/SortingLayers.json",
                      R"({"kind": "sortingLayers", "version": 1,
                          "layers": ["Farground", "Background", "Default", "Objects", "Foreground"]})");
        content.Write("art/red.svg", Square("#ff0000"));
        content.Write("art/green.svg", Square("#00ff00"));
        content.Write("art/white.svg", Square("#ffffff"));
        content.Write("art/halves.svg",
                      "<svg viewBox='0 0 200 100'><rect width='100' height='100' fill='#ffff00'/>"
                      "<rect x='100' width='100' height='100' fill='#00ffff'/></svg>");
        // A nine-slice frame: magenta edges in 25-unit borders around a black middle (the black
        // reaches into the borders, so that the stretched middle has no edge in it).
        content.Write("art/frame.svg", "<svg viewBox='0 0 100 100' data-border='25 25 25 25'>"
                                       "<rect width='100' height='100' fill='#ff00ff'/>"
                                       "<rect x='20' y='20' width='60' height='60' fill='#000000'/></svg>");
        content.Write("scenes/Fixture.json", FIXTURE_SCENE);
    }
    TempContent content;
};

TEST_F(HeadlessRender, Screenshot_fixtureScene_layersTintMirrorAndSlices) {
    Screen s(content.Root(), 400, 200);
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.engine.Scenes().LoadScene("Fixture"));
    s.backend.Run(s.engine, 1);
    EXPECT_TRUE(s.engine.Log().Messages().empty()) << s.engine.Log().Messages().front();
    auto at = [&](int x, int y) { return s.backend.PixelAt(x, y); };

    EXPECT_TRUE(Near(at(10, 190), {0x10, 0x20, 0x30})) << "background";
    EXPECT_TRUE(Near(at(64, 130), {255, 0, 0})) << "red alone";
    EXPECT_TRUE(Near(at(120, 100), {0, 255, 0})) << "Objects over Background, though later in the file";
    EXPECT_TRUE(Near(at(80, 100), {255, 128, 128})) << "half-transparent white over red";
    EXPECT_TRUE(Near(at(280, 100), {0, 255, 255})) << "mirrored: the right half shows on the left";
    EXPECT_TRUE(Near(at(320, 100), {255, 255, 0})) << "mirrored: the left half shows on the right";
    EXPECT_TRUE(Near(at(300, 170), {0x33, 0x66, 0xcc})) << "white tinted";
    // The frame: 4 x 2 units at (0, -3), pixels 160..240 x 20..60, borders of a quarter unit (5 pixels).
    EXPECT_TRUE(Near(at(162, 40), {255, 0, 255})) << "left border keeps its width";
    EXPECT_TRUE(Near(at(167, 40), {0, 0, 0})) << "middle stretched";
    EXPECT_TRUE(Near(at(200, 58), {255, 0, 255})) << "top border";
    EXPECT_TRUE(Near(at(200, 53), {0, 0, 0}));
}

// A picture drawn far larger than the screen (a close zoom on a wide panel)
// copies only what reaches the screen: a 4000-unit halves picture, 80,000
// pixels each way, draws in a moment and shows its two halves meeting exactly
// where the whole copy would put the seam.
TEST_F(HeadlessRender, Screenshot_pictureFarLargerThanTheScreen_drawsTheVisiblePartInPlace) {
    content.Write("scenes/Huge.json", R"({"kind": "scene", "version": 1, "objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#102030"}]},
      {"name": "Huge", "position": [0.55, 0, 0], "scale": [2000, 4000], "components": [
        {"type": "SpriteRenderer", "sprite": "art/halves.svg"}]}]})");
    Screen s(content.Root(), 400, 200);
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.engine.Scenes().LoadScene("Huge"));
    s.backend.Run(s.engine, 3);
    // The seam lies at x = 0.55 units: pixel 200 + 11 = 211. Filtering may blend
    // across it, but yellow must lead on its left and cyan on its right.
    const Color left = s.backend.PixelAt(209, 100), right = s.backend.PixelAt(213, 100);
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(right.b, right.r);
    EXPECT_TRUE(Near(s.backend.PixelAt(5, 5), {255, 255, 0}));
    EXPECT_TRUE(Near(s.backend.PixelAt(395, 195), {0, 255, 255}));
}

// Only pieces of at most a megapixel are scaled once and kept; sizes whose
// pixel count wraps a 32-bit int (65536 × 65537 is 65536 there) are not.
TEST(SdlRenderDeviceTest, KeepsStretch_onlyForPiecesOfAtMostAMegapixel) {
    struct Case {
        float w, h;
        bool kept;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{1024, 1024, true},
                                           {1, 1, true},
                                           {1025, 1024, false},
                                           {65536, 65537, false},
                                           {131072, 32768, false},
                                           {1e12f, 1, false},
                                           {0.4f, 100, false},
                                           {inf, 1, false},
                                           {nan, nan, false}})
        EXPECT_EQ(SdlRenderDevice::KeepsStretch(c.w, c.h), c.kept) << c.w << " x " << c.h;
}

TEST_F(HeadlessRender, Screenshot_noMainCamera_showsOnlyTheDefaultColour) {
    content.Write("scenes/Empty.json", R"({"kind": "scene", "version": 1, "objects": [
      {"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "art/red.svg"}]}]})");
    Screen s(content.Root(), 64, 32);
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.engine.Scenes().LoadScene("Empty"));
    s.backend.Run(s.engine, 1);
    EXPECT_TRUE(Near(s.backend.PixelAt(32, 16), {0x16, 0x1c, 0x2a}));
}

TEST_F(HeadlessRender, Device_clipsNestAndAnEmptyClipDrawsNothing) {
    Screen s(content.Root(), 100, 100);
    ASSERT_TRUE(s.opened);
    RenderDevice& d = *s.engine.Get<RenderDevice>();
    d.Clear({0, 0, 0, 1});
    d.PushClip({0, 0, 50, 50});
    d.PushClip({25, 25, 50, 50});
    EXPECT_EQ(d.CurrentClip(), (Rect{25, 25, 25, 25}));
    d.FillRect({0, 0, 100, 100}, {1, 0, 0, 1});
    d.PushClip({80, 80, 10, 10}); // outside the clip around it: nothing
    d.FillRect({0, 0, 100, 100}, {0, 0, 1, 1});
    d.PopClip();
    d.PopClip();
    d.PopClip();
    d.PopClip(); // one too many is harmless
    EXPECT_FALSE(d.Clipped());
    EXPECT_TRUE(Near(s.backend.PixelAt(30, 30), {255, 0, 0}));
    EXPECT_TRUE(Near(s.backend.PixelAt(10, 10), {0, 0, 0}));
    EXPECT_TRUE(Near(s.backend.PixelAt(60, 60), {0, 0, 0}));
    EXPECT_TRUE(Near(s.backend.PixelAt(85, 85), {0, 0, 0}));

    // A texture from bytes, drawn as two triangles with a tint; a malformed mesh draws nothing.
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    TextureId t = d.CreateTexture({4, 4}, white);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(d.CreateTexture({4, 4}, std::vector<std::uint8_t>(3, 0)), 0u);
    const Vertex quad[] = {{{0, 0}, {0, 1, 0, 1}, {0, 1}},
                           {{20, 0}, {0, 1, 0, 1}, {1, 1}},
                           {{20, 20}, {0, 1, 0, 1}, {1, 0}},
                           {{0, 20}, {0, 1, 0, 1}, {0, 0}}};
    const int good[] = {0, 1, 2, 0, 2, 3}, bad[] = {0, 1, 9};
    d.DrawTriangles(t, quad, bad);
    EXPECT_TRUE(Near(s.backend.PixelAt(10, 10), {0, 0, 0}));
    d.DrawTriangles(t, quad, good);
    EXPECT_TRUE(Near(s.backend.PixelAt(10, 10), {0, 255, 0}));
    d.DestroyTexture(t);
    EXPECT_EQ(d.TextureSize(t), (PixelSize{}));
}

TEST_F(HeadlessRender, Device_untexturedQuadsOnWholePixels_areFilledExactly_othersRasterised) {
    // Over a striped background (stripes of (230, 128, 26) every 8 pixels on (26, 51, 77)):
    // plain colour quads as the UI sends its panels, veils and flashes.
    Screen s(content.Root(), 120, 80);
    ASSERT_TRUE(s.opened);
    RenderDevice& d = *s.engine.Get<RenderDevice>();
    d.Clear({0.1f, 0.2f, 0.3f, 1});
    for (int x = 0; x < 120; x += 8) d.FillRect({float(x), 0, 4, 80}, {0.9f, 0.5f, 0.1f, 1});
    auto quad = [&](Rect r, Color c) {
        const Vertex v[] = {{{r.x, r.y}, c, {0, 1}},
                            {{r.x + r.width, r.y}, c, {1, 1}},
                            {{r.x + r.width, r.y + r.height}, c, {1, 0}},
                            {{r.x, r.y + r.height}, c, {0, 0}}};
        const int order[] = {0, 1, 2, 0, 2, 3};
        d.DrawTriangles(0, v, order);
    };
    quad({0, 0, 120, 80}, {1, 1, 0, 0.25f});             // a yellow flash over everything
    quad({70, 5, 30, 30}, {0.2f, 0.4f, 1, 1});           // an opaque panel
    quad({20.5f, 50.25f, 33.5f, 12.7f}, {0, 0, 0, 1});   // off the pixel grid: rasterised
    quad({90, 60, 0, 10}, {1, 1, 1, 1});                 // no width: nothing
    s.backend.NextFrameSeconds();
    // The flash blended exactly, to the nearest level: 230 + 25 × 0.25, 128 + 127 × 0.25, 26 × 0.75.
    EXPECT_TRUE(Near(s.backend.PixelAt(1, 70), {236, 160, 20}, 1));
    EXPECT_TRUE(Near(s.backend.PixelAt(5, 70), {83, 102, 58}, 1)); // 26 + 229/4, 51 + 204/4, 77 × 0.75
    EXPECT_TRUE(Near(s.backend.PixelAt(80, 20), {51, 102, 255}, 0));
    EXPECT_TRUE(Near(s.backend.PixelAt(90, 65), {236, 160, 20}, 1)) << "the empty quad drew nothing";
    // The grid-free quad covers what its triangles cover: pixel centres inside it.
    EXPECT_TRUE(Near(s.backend.PixelAt(21, 51), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(s.backend.PixelAt(53, 62), {0, 0, 0}, 0));
    EXPECT_FALSE(Near(s.backend.PixelAt(19, 51), {0, 0, 0}, 0));
    EXPECT_FALSE(Near(s.backend.PixelAt(21, 63), {0, 0, 0}, 0));
}

TEST_F(HeadlessRender, TextureOfSheet_roundsUpReusesAndKeepsAFewResolutions) {
    Screen s(content.Root(), 100, 100);
    ASSERT_TRUE(s.opened);
    RenderDevice& d = *s.engine.Get<RenderDevice>();
    auto sheet = s.engine.Assets().Load<SpriteSheet>("art/halves.svg");
    ASSERT_TRUE(sheet);
    SheetTexture a = d.TextureOfSheet(*sheet, 0.3f);
    ASSERT_NE(a.texture, 0u);
    EXPECT_GE(a.scale, 0.3f);
    EXPECT_LT(a.scale, 0.3f * 1.1f);
    EXPECT_EQ(a.size, (PixelSize{static_cast<int>(std::ceil(200 * a.scale)),
                                 static_cast<int>(std::ceil(100 * a.scale))}));
    EXPECT_EQ(d.TextureOfSheet(*sheet, 0.301f).texture, a.texture) << "a slightly different zoom reuses it";
    SheetTexture b = d.TextureOfSheet(*sheet, 0.6f);
    d.TextureOfSheet(*sheet, 1.2f);
    EXPECT_NE(b.texture, a.texture);
    // Within a frame, resolutions in use stay, even past the usual number.
    SheetTexture e = d.TextureOfSheet(*sheet, 2.4f);
    EXPECT_NE(d.TextureSize(a.texture), (PixelSize{}));
    // Two frames later, with the others drawn again, a new one replaces the one no longer used.
    d.NewFrame();
    d.NewFrame();
    d.TextureOfSheet(*sheet, 0.6f);
    d.TextureOfSheet(*sheet, 1.2f);
    d.TextureOfSheet(*sheet, 2.4f);
    SheetTexture f = d.TextureOfSheet(*sheet, 4.8f);
    EXPECT_EQ(d.TextureSize(a.texture), (PixelSize{}));
    EXPECT_NE(d.TextureSize(b.texture), (PixelSize{}));
    EXPECT_NE(d.TextureSize(e.texture), (PixelSize{}));
    EXPECT_NE(d.TextureSize(f.texture), (PixelSize{}));
    // Never larger than the device allows, however close the camera comes.
    SheetTexture huge = d.TextureOfSheet(*sheet, 1e6f);
    EXPECT_LE(huge.size.width, d.MaxTextureSize());
}

TEST_F(HeadlessRender, TextureOfSheet_onePicturePerPixelSize_andUnusedSizesDropped) {
    Screen s(content.Root(), 100, 100);
    ASSERT_TRUE(s.opened);
    RenderDevice& d = *s.engine.Get<RenderDevice>();
    auto sheet = s.engine.Assets().Load<SpriteSheet>("art/halves.svg");
    ASSERT_TRUE(sheet);
    // 200 x 100 units at 0.0251: 5.02 x 2.51 rounds up to 6 x 3 pixels, a scale 20 %
    // off the one asked for; every frame still gets that one picture.
    const SheetTexture small = d.TextureOfSheet(*sheet, 0.0251f);
    ASSERT_EQ(small.size, (PixelSize{6, 3}));
    for (int frame = 0; frame < 300; ++frame) {
        d.NewFrame();
        ASSERT_EQ(d.TextureOfSheet(*sheet, frame % 2 ? 0.0251f : 0.0252f).texture, small.texture)
            << "frame " << frame;
    }
    // A size no longer drawn while another one is goes after a couple of seconds;
    // the last size of a sheet that is not drawn at all stays.
    const SheetTexture large = d.TextureOfSheet(*sheet, 0.5f);
    for (int frame = 0; frame < 300; ++frame) {
        d.NewFrame();
        d.TextureOfSheet(*sheet, 0.5f);
    }
    EXPECT_EQ(d.TextureSize(small.texture), (PixelSize{})) << "the small size, superseded";
    for (int frame = 0; frame < 300; ++frame)
        d.NewFrame();
    EXPECT_EQ(d.TextureSize(large.texture), (PixelSize{100, 50})) << "the sheet's last size, idle";
    EXPECT_EQ(d.TextureOfSheet(*sheet, 0.5f).texture, large.texture);
}

TEST_F(HeadlessRender, Screenshot_tilemap_drawsEachCellOnItsLayer) {
    content.Write("art/corner.svg",
                  "<svg viewBox='0 0 100 100' data-pivot='0 0'><rect width='100' height='100' "
                  "fill='#ffffff'/></svg>");
    content.Write("tiles/Red.json",
                  R"({"kind": "tile", "version": 1, "type": "Tile", "sprite": "art/corner.svg",
                                        "color": "#ff0000"})");
    content.Write("tiles/Blue.json",
                  R"({"kind": "tile", "version": 1, "type": "Tile", "sprite": "art/corner.svg",
                                         "color": "#0000ff"})");
    // Cells (0, 0) red, (1, 0) blue, (0, 1) red, (1, 1) empty; the map at (-8, -4): pixels 40..80 x 20..60.
    content.Write("scenes/Tiles.json", R"({"kind": "scene", "version": 1, "objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#102030"}]},
      {"name": "Map", "position": [-8, -4, 0], "components": [
        {"type": "Tilemap", "color": "#ffffff", "tiles": {"origin": [0, 0], "legend": {"r": "tiles/Red", "b": "tiles/Blue"},
                                                         "rows": ["r.", "rb"]}},
        {"type": "TilemapRenderer", "sortingLayerName": "Background"}]},
      {"name": "Marker", "position": [-7.75, -3.75, 0], "scale": [0.2, 0.2], "components": [
        {"type": "SpriteRenderer", "sprite": "art/green.svg"}]}
    ]})");
    Screen s(content.Root(), 400, 200);
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.engine.Scenes().LoadScene("Tiles"));
    s.backend.Run(s.engine, 1);
    EXPECT_TRUE(s.engine.Log().Messages().empty()) << s.engine.Log().Messages().front();
    auto at = [&](int x, int y) { return s.backend.PixelAt(x, y); };
    EXPECT_TRUE(Near(at(55, 25), {255, 0, 0})) << "cell (0, 0)";
    EXPECT_TRUE(Near(at(70, 30), {0, 0, 255})) << "cell (1, 0)";
    EXPECT_TRUE(Near(at(50, 50), {255, 0, 0})) << "cell (0, 1)";
    EXPECT_TRUE(Near(at(70, 50), {0x10, 0x20, 0x30})) << "the empty cell";
    EXPECT_TRUE(Near(at(45, 25), {0, 255, 0})) << "a Default sprite over the Background map";
}

TEST(HeadlessRenderTest, Screenshot_renderTestScene_writesPngWithTheSceneOnIt) {
    TempContent out;
    const auto file = out.Root() / "x.png";
    Screen s(FindContentRoot(nullptr), 1280, 720);
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.engine.Scenes().LoadScene("RenderTest"));
    s.backend.Run(s.engine, 1);
    EXPECT_TRUE(s.engine.Log().Messages().empty()) << s.engine.Log().Messages().front();
    ASSERT_TRUE(s.backend.Screenshot(file));
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    // The bezel's dark edge (Foreground) and the warning sign's yellow (Objects, over the wall).
    EXPECT_TRUE(Near(s.backend.PixelAt(2, 200), {0x0d, 0x16, 0x30}));
    EXPECT_TRUE(Near(s.backend.PixelAt(467, 446), {0xff, 0xcf, 0x4d}));
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

/// The box of pixels that differ from the background colour, as [left, right] × [bottom, top].
struct PixelBox {
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    bool operator==(const PixelBox&) const = default;
};

// A picture turned round stays in its cell: drawn facing right and facing left
// at the same position, each is the mirror image of the other about the
// picture's own centre line. The blueprint's pictures have their pivot in a
// corner (the object stands on its cell's corner), the test picture in the
// middle; scaling must not move the mirror line either.
TEST(HeadlessRenderMirror, Screenshot_sameCellFacingEitherWay_mirroredAboutThePicturesCentreLine) {
    TempContent content;
    content.LinkGame(FindContentRoot(nullptr), {});
    content.Write("testart/centred.svg", "<svg viewBox='0 0 100 100' data-pixels-per-unit='100'>"
                                     "<rect width='70' height='100' fill='#ffff00'/>"
                                     "<rect x='70' width='30' height='40' fill='#00ffff'/></svg>");
    struct Case {
        const char* sprite;
        float scale;
        float centreX; // the picture's centre line in world units; the object stands at x = 2
    };
    const Case cases[] = {{"art/level/blueprint_walk_1.svg", 1, 2.5f},
                          {"art/level/blueprint_walk_1.svg", 1.5f, 2.75f},
                          {"art/level/generator_body.svg", 1, 2.5f},
                          {"testart/centred.svg", 2, 2}};
    constexpr int WIDTH = 400, HEIGHT = 200; // 20 pixels per unit, x = 0 at pixel 200
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " at scale " + std::to_string(c.scale));
        std::vector<std::vector<Color>> pictures;
        std::vector<PixelBox> boxes;
        for (const bool flip : {false, true}) {
            char scene[900];
            std::snprintf(scene, sizeof scene, R"({"kind": "scene", "version": 1, "objects": [
              {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
               "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
              {"name": "Blueprint", "position": [2, -1, 0], "scale": [%g, %g], "components": [
                {"type": "SpriteRenderer", "sprite": "%s", "flipX": %s}]}]})",
                          c.scale, c.scale, c.sprite, flip ? "true" : "false");
            content.Write("scenes/Facing.json", scene);
            Screen s(content.Root(), WIDTH, HEIGHT);
            ASSERT_TRUE(s.opened);
            ASSERT_TRUE(s.engine.Scenes().LoadScene("Facing"));
            s.backend.Run(s.engine, 1);
            ASSERT_TRUE(s.engine.Log().Messages().empty()) << s.engine.Log().Messages().front();
            std::vector<Color> picture;
            PixelBox box;
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x) {
                    const Color p = s.backend.PixelAt(x, y);
                    picture.push_back(p);
                    if (p.r + p.g + p.b > 0.05f)
                        box = {std::min(box.left, x), std::max(box.right, x), std::min(box.bottom, y),
                               std::max(box.top, y)};
                }
            pictures.push_back(std::move(picture));
            boxes.push_back(box);
        }
        ASSERT_GE(boxes[0].right, boxes[0].left) << "the picture is drawn";
        // Pixel x mirrors to `mirror - x`: twice the centre line, in pixel indices.
        const int mirror = static_cast<int>(std::lround(2 * (200 + 20 * c.centreX))) - 1;
        EXPECT_EQ(boxes[1].left, mirror - boxes[0].right) << "facing right: x " << boxes[0].left << ".."
                                                          << boxes[0].right << ", facing left: x "
                                                          << boxes[1].left << ".." << boxes[1].right;
        EXPECT_EQ(boxes[1].right, mirror - boxes[0].left);
        EXPECT_EQ(boxes[1].bottom, boxes[0].bottom);
        EXPECT_EQ(boxes[1].top, boxes[0].top);
        int mismatches = 0, compared = 0;
        for (int y = boxes[0].bottom; y <= boxes[0].top; ++y)
            for (int x = boxes[0].left; x <= boxes[0].right; ++x) {
                const int mirrored = mirror - x;
                if (mirrored < 0 || mirrored >= WIDTH) continue;
                const Color a = pictures[0][static_cast<std::size_t>(y * WIDTH + x)];
                const Color b = pictures[1][static_cast<std::size_t>(y * WIDTH + mirrored)];
                ++compared;
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.3f) ++mismatches;
            }
        EXPECT_LT(mismatches, compared / 50 + 1) << "the left-facing picture is the right-facing one mirrored";
    }
}

} // namespace
} // namespace vx::test
