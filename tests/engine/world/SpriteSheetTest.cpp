#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Diagnostics.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteSheet.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

// A sheet whose viewBox starts off the origin and is drawn at twice its user units.
constexpr const char* SHEET = R"(<?xml version="1.0"?>
<!-- a door and four walking frames -->
<svg xmlns="http://www.w3.org/2000/svg" width="800" height="400" viewBox="100 50 400 200"
     data-pixels-per-unit="50" data-pivot="0.5 0" data-grid="100 100" data-grid-names="walk_0 walk_1">
  <view id="door" viewBox="300 50 100 200" data-pivot="0 0" data-border="10 20 30 40"/>
  <view viewBox="0 0 1 1"/>
  <rect x="100" y="50" width="400" height="200" fill="#fff"/>
</svg>)";

TEST(SpriteSheet, FromSvg_viewsAndGrid_giveRegionsInUserUnits) {
    std::string error;
    auto sheet = SpriteSheet::FromSvg("art/s.svg", SHEET, error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->DocumentWidth(), 800);
    EXPECT_EQ(sheet->DocumentHeight(), 400);
    EXPECT_EQ(sheet->DocumentPerUser(), (Vec2{2, 2}));

    const SpriteSheet::Region* whole = sheet->Find("");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rect, (Rect{0, 0, 400, 200}));
    EXPECT_EQ(whole->pixelsPerUnit, 50);

    const SpriteSheet::Region* door = sheet->Find("door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->rect, (Rect{200, 0, 100, 200})); // relative to the viewBox's origin
    EXPECT_EQ(door->pivot, (Vec2{0, 0}));
    EXPECT_EQ(door->pixelsPerUnit, 50); // from the root
    EXPECT_EQ(door->border, (SpriteBorder{10, 20, 30, 40}));

    // Grid cells by name and by index, row by row from the top left; 4 x 2 cells.
    ASSERT_TRUE(sheet->Find("walk_1"));
    EXPECT_EQ(sheet->Find("walk_1")->rect, (Rect{100, 0, 100, 100}));
    EXPECT_EQ(sheet->Find("walk_1")->pivot, (Vec2{0.5f, 0}));
    ASSERT_TRUE(sheet->Find("5"));
    EXPECT_EQ(sheet->Find("5")->rect, (Rect{100, 100, 100, 100}));
    EXPECT_EQ(sheet->Find("8"), nullptr);
    EXPECT_EQ(sheet->Find("-1"), nullptr);
    EXPECT_EQ(sheet->Find("nothing"), nullptr);
}

TEST(SpriteSheet, FromSvg_wrongFiles_sayWhatIsWrong) {
    struct Case {
        const char* svg;
        const char* reason;
    };
    const Case cases[] = {
        {"", "does not start with an <svg>"},
        {"<html><svg width='1' height='1'/></html>", "does not start with an <svg>"},
        {"<svg width='10' height='10'", "not a well-formed"},
        {"<svg>", "neither a size nor a viewBox"},
        {"<svg width='10mm' height='10'>", "width must be a positive number of pixels"},
        {"<svg viewBox='0 0 10'>", "viewBox must be four numbers"},
        {"<svg viewBox='0 0 10 -10'>", "viewBox must be four numbers"},
        {"<svg viewBox='0 0 10 10' data-pivot='0.5'>", "data-pivot must be two numbers"},
        {"<svg viewBox='0 0 10 10' data-pixels-per-unit='0'>",
         "data-pixels-per-unit must be a number above 0"},
        {"<svg viewBox='0 0 10 10' data-border='6 0 6 0'>", "data-border is wider than the sprite"},
        {"<svg viewBox='0 0 10 10' data-border='1 1 1'>", "data-border must be four numbers"},
        {"<svg viewBox='0 0 10 10' data-grid='20 20'>", "data-grid cells are larger"},
        {"<svg viewBox='0 0 10 10' data-grid='5 5' data-grid-names='a b c d e'>", "names more cells"},
        {"<svg viewBox='0 0 10 10'><view id='v' viewBox='0 0 0 5'/></svg>", "<view id=\"v\">: viewBox"},
        {"<svg viewBox='0 0 10 10' data-uniform='z'>", "data-uniform must be \"x\", \"y\" or \"xy\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SpriteSheet::FromSvg("art/bad.svg", c.svg, error), nullptr) << c.svg;
        EXPECT_NE(error.find("art/bad.svg: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.svg << " → " << error;
    }
}

// A picture uniform along an axis offers a slice of itself: the root's size and
// viewBox cut by one power of two along the uniform axes, nothing else changed;
// none where the cut could not keep the rasteriser's scale exactly.
TEST(SpriteSheet, UniformSlice_cutsTheUniformAxesExactlyOrNotAtAll) {
    struct Case {
        const char* root; // the <svg> start tag
        float width, height; // the slice's document size; 0: no slice
        const char* sliceRoot; // the slice's start tag, where there is one
    };
    const Case cases[] = {
        {"<svg width='64' height='64' viewBox='0 0 64 64' data-uniform='x' id='s'>", 1, 64,
         "<svg data-uniform=\"x\" id=\"s\" width=\"1\" height=\"64\" viewBox=\"0 0 1 64\">"},
        {"<svg viewBox='10 20 64 48' data-uniform='y'>", 64, 1.5f,
         "<svg data-uniform=\"y\" width=\"64\" height=\"1.5\" viewBox=\"10 20 64 1.5\">"},
        // Twice the viewBox: both halve alike; a long side is cut at most 256 times.
        {"<svg width='1024px' height='256' viewBox='0 0 512 128' data-uniform='xy'>", 4, 1,
         "<svg data-uniform=\"xy\" width=\"4\" height=\"1\" viewBox=\"0 0 2 0.5\">"},
        {"<svg width='3' height='3' data-uniform='x'>", 1.5f, 3, "<svg data-uniform=\"x\" width=\"1.5\" height=\"3\">"},
        {"<svg viewBox='0 0 64 64'>", 0, 0, ""},                                         // not uniform
        {"<svg viewBox='0 0 64.5 64' data-uniform='x'>", 0, 0, ""},                      // not whole
        {"<svg width='64' height='64' viewBox='0 0 64 32' data-uniform='x'>", 0, 0, ""}, // stretched
        {"<svg viewBox='0 0 64 64' preserveAspectRatio='none' data-uniform='x'>", 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string svg = std::string("<!-- <svg> --> ") + c.root + "<rect width='9' height='9'/></svg>";
        auto sheet = SpriteSheet::FromSvg("art/u.svg", svg, error);
        ASSERT_TRUE(sheet) << error;
        const SpriteSheet::Slice& slice = sheet->UniformSlice();
        EXPECT_EQ(slice.width, c.width) << c.root;
        EXPECT_EQ(slice.height, c.height) << c.root;
        if (c.width == 0) {
            EXPECT_EQ(slice.svg, "") << c.root;
            continue;
        }
        EXPECT_EQ(slice.svg, std::string("<!-- <svg> --> ") + c.sliceRoot + "<rect width='9' height='9'/></svg>");
        // The slice is a sheet of its own, of the size it says.
        auto cut = SpriteSheet::FromSvg("art/cut.svg", slice.svg, error);
        ASSERT_TRUE(cut) << error;
        EXPECT_EQ(cut->DocumentWidth(), c.width);
        EXPECT_EQ(cut->DocumentHeight(), c.height);
    }
}

// The scroll panel's flat wall and shadow strips are drawn from slices.
TEST(SpriteSheet, UniformSlice_theShippedStripsHaveOne) {
    Diagnostics log;
    log.SetEcho(false);
    AssetLibrary assets(FindContentRoot(nullptr), log);
    for (const char* path : {"art/scroll/background.svg", "art/scroll/border_horizontal.svg",
                             "art/scroll/border_vertical.svg"}) {
        auto sheet = assets.Load<SpriteSheet>(path);
        ASSERT_TRUE(sheet) << path;
        EXPECT_FALSE(sheet->UniformSlice().svg.empty()) << path;
    }
}

TEST(Sprite, LoadAsset_byContentPath_wholePictureOrFragment) {
    TempContent content;
    content.Write("art/s.svg", SHEET);
    Diagnostics log;
    log.SetEcho(false);
    AssetLibrary assets(content.Root(), log);

    auto door = assets.Load<Sprite>("art/s.svg#door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->Path(), "art/s.svg#door");
    EXPECT_EQ(door->Size(), (Vec2{2, 4})); // 100 x 200 user units at 50 per unit
    SpriteBorder b = door->BorderInUnits();
    EXPECT_FLOAT_EQ(b.left, 0.2f);
    EXPECT_FLOAT_EQ(b.top, 0.8f);
    // Both sprites share one sheet.
    auto whole = assets.Load<Sprite>("art/s.svg");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Sheet(), door->Sheet());
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(assets.Load<Sprite>("art/s.svg#window"), nullptr);
    EXPECT_EQ(assets.Load<Sprite>("art/missing.svg#door"), nullptr);
    EXPECT_EQ(assets.Load<Sprite>("art/s.png"), nullptr);
    ASSERT_GE(log.Messages().size(), 3u);
    EXPECT_NE(log.Messages()[0].find("art/s.svg: no view or grid cell named \"window\""), std::string::npos)
        << log.Messages()[0];
    EXPECT_NE(log.Messages()[1].find("art/missing.svg: no such picture"), std::string::npos)
        << log.Messages()[1];
}

TEST(Sprite, TextureRect_mapsUserUnitsOntoTheRasterisedPicture) {
    std::string error;
    auto sheet = SpriteSheet::FromSvg("art/s.svg", SHEET, error);
    ASSERT_TRUE(sheet);
    auto door = Sprite::Create(sheet, *sheet->Find("door"), "art/s.svg#door");
    // The 800 x 400 document at 0.5 pixels per document unit, rounded up by a pixel.
    SheetTexture texture{1, 0.5f, {401, 200}};
    Rect uv = door->TextureRect(texture);
    // Its left and right sides lie inside the picture: a texel is kept clear of
    // each, so that neighbouring regions never show at its edges; its top and
    // bottom are the picture's own.
    EXPECT_NEAR(uv.x, (200 * 2 * 0.5f + 1) / 401, 1e-6f);
    EXPECT_NEAR(uv.width, (100 * 2 * 0.5f - 2) / 401, 1e-6f);
    EXPECT_NEAR(uv.y, 0, 1e-6f);
    EXPECT_NEAR(uv.height, 1, 1e-6f);
    EXPECT_EQ(door->TextureRect(SheetTexture{}), (Rect{}));
}

} // namespace
} // namespace vx::test
