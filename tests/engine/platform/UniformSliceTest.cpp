// A picture uniform along an axis, rasterised from a slice of its document with
// the shortcuts on, draws exactly as the whole picture rasterised without them,
// at every size, whether the slice could be used or the whole had to be made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/world/RenderDevice.h"
#include "engine/world/SpriteSheet.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

constexpr int SIDE = 420; // the screen; every texture drawn here fits on it

/// A soft shadow in steps across `steps` (rows, or columns with `columns`), as the scroll panel's strips are.
std::string Strip(const char* root, bool columns) {
    std::string svg = std::string(root) + "<g fill='#05070d'>";
    for (int i = 0; i < 16; ++i) {
        const std::string at = std::to_string(i * 2), opacity = std::to_string(0.03 * (i + 1));
        svg += columns ? "<rect x='" + at + "' y='0' width='2' height='64' opacity='" + opacity + "'/>"
                       : "<rect x='0' y='" + at + "' width='64' height='2' opacity='" + opacity + "'/>";
    }
    return svg + "</g></svg>";
}

/// Every pixel of the sheet's texture at that density, drawn at its own size from the bottom left.
std::vector<Color> Drawn(const std::string& svg, float pixelsPerUnit, bool shortcuts, PixelSize& size) {
    TempContent content;
    EngineConfig config;
    config.contentRoot = content.Root();
    config.screenWidth = config.screenHeight = SIDE;
    Engine engine(config);
    engine.Log().SetEcho(false);
    SdlHeadlessBackend backend;
    BackendConfig screen;
    screen.width = screen.height = SIDE;
    if (!backend.Open(engine, screen)) return {};
    RenderDevice& d = *engine.Get<RenderDevice>();
    d.SetShortcuts(shortcuts);
    std::string error;
    auto sheet = SpriteSheet::FromSvg("art/u.svg", svg, error);
    if (!sheet) return {};
    const SheetTexture t = d.TextureOfSheet(*sheet, pixelsPerUnit);
    size = t.size;
    if (!t.texture || size.width > SIDE || size.height > SIDE) return {};
    d.Clear({0.2f, 0.6f, 0.4f, 1});
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    const Color white{1, 1, 1, 1};
    const Vertex quad[] = {{{0, 0}, white, {0, 1}}, {{w, 0}, white, {1, 1}}, {{w, h}, white, {1, 0}}, {{0, h}, white, {0, 0}}};
    const int order[] = {0, 1, 2, 0, 2, 3};
    d.DrawTriangles(t.texture, quad, order);
    backend.NextFrameSeconds();
    std::vector<Color> pixels;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            pixels.push_back(backend.PixelAt(x, y));
    return pixels;
}

TEST(UniformSlice, TextureOfSheet_withTheShortcuts_drawsAsTheWholePicture) {
    struct Case {
        std::string svg;
        float pixelsPerUnit;
    };
    const std::string rows = Strip("<svg width='64' height='64' viewBox='0 0 64 64' data-uniform='x'>", false);
    const std::string columns = Strip("<svg viewBox='0 0 64 64' data-uniform='y'>", true);
    const std::string flat = "<svg width='256' height='256' viewBox='10 20 128 128' data-uniform='xy'>"
                             "<rect x='10' y='20' width='128' height='128' fill='#ffffff'/></svg>";
    const std::string odd = Strip("<svg viewBox='0 0 100 64' data-uniform='x'>", false); // scales not exact
    const std::string wide = Strip("<svg viewBox='0 0 64 32' data-uniform='x'>", false); // its width sets the scale
    const Case cases[] = {
        {rows, 5.0f},  {rows, 4.015625f}, {rows, 6.4f},  {rows, 2.0f}, // 2: too small to be kept thin
        {columns, 5.0f}, {columns, 6.01f}, {flat, 2.3f}, {flat, 1.2f},
        {odd, 3.3f},  {odd, 4.1f},         {wide, 5.5f},
    };
    for (const Case& c : cases) {
        PixelSize sliced, whole;
        const std::vector<Color> with = Drawn(c.svg, c.pixelsPerUnit, true, sliced);
        const std::vector<Color> without = Drawn(c.svg, c.pixelsPerUnit, false, whole);
        ASSERT_FALSE(without.empty()) << c.svg << " at " << c.pixelsPerUnit;
        EXPECT_EQ(sliced, whole) << c.svg << " at " << c.pixelsPerUnit;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < with.size() && i < without.size(); ++i)
            differing += !(with[i] == without[i]);
        EXPECT_EQ(with.size(), without.size());
        EXPECT_EQ(differing, 0u) << c.svg << " at " << c.pixelsPerUnit << " (" << whole.width << "x" << whole.height << ")";
    }
}

} // namespace
} // namespace vx::test
