#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/world/SpriteMesh.h"

namespace vx::test {
namespace {

// A 100 x 100 sprite with borders of 10 (left), 20 (bottom), 30 (right), 40 (top), 100 user units per unit.
std::shared_ptr<const Sprite> BorderedSprite() {
    std::string error;
    auto sheet =
        SpriteSheet::FromSvg("art/b.svg", "<svg viewBox='0 0 100 100' data-border='10 20 30 40'/>", error);
    return Sprite::Create(sheet, *sheet->Find(""), "art/b.svg");
}

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::set<float> Xs() const {
        std::set<float> xs;
        for (const Vertex& v : vertices)
            xs.insert(std::round(v.position.x * 1000) / 1000);
        return xs;
    }
    std::set<float> Ys() const {
        std::set<float> ys;
        for (const Vertex& v : vertices)
            ys.insert(std::round(v.position.y * 1000) / 1000);
        return ys;
    }
};

Mesh Build(SpriteDrawMode mode, Rect rect, const Affine2& toScreen = {}) {
    auto sprite = BorderedSprite();
    Mesh m;
    SpriteMesh::Append({sprite.get(), {0, 0, 1, 1}, rect, mode, 0.01f, Color{1, 1, 1, 0.5f}}, toScreen,
                       m.vertices, m.indices);
    return m;
}

TEST(SpriteMesh, Sliced_keepsBordersAndStretchesTheMiddle) {
    Mesh m = Build(SpriteDrawMode::SLICED, {0, 0, 4, 2});
    EXPECT_EQ(m.vertices.size(), 9u * 4);
    EXPECT_EQ(m.indices.size(), 9u * 6);
    EXPECT_EQ(m.Xs(), (std::set<float>{0, 0.1f, 3.7f, 4}));
    EXPECT_EQ(m.Ys(), (std::set<float>{0, 0.2f, 1.6f, 2}));
    // The bottom-left corner shows the bottom-left of the picture (texture rows run from the top).
    EXPECT_EQ(m.vertices[0].uv, (Vec2{0, 1}));
    EXPECT_NEAR(m.vertices[2].uv.x, 0.1f, 1e-6f);
    EXPECT_NEAR(m.vertices[2].uv.y, 0.8f, 1e-6f);
    EXPECT_EQ(m.vertices[0].color.a, 0.5f);
}

TEST(SpriteMesh, Sliced_smallerThanItsBorders_shrinksThemInProportion) {
    Mesh m = Build(SpriteDrawMode::SLICED, {0, 0, 0.2f, 0.3f}); // borders would need 0.4 x 0.6
    EXPECT_EQ(m.Xs(), (std::set<float>{0, 0.05f, 0.2f}));
    EXPECT_EQ(m.Ys(), (std::set<float>{0, 0.1f, 0.3f}));
    for (int i : m.indices)
        EXPECT_LT(static_cast<std::size_t>(i), m.vertices.size());
}

TEST(SpriteMesh, Tiled_repeatsTheMiddleFromTheBottomLeftAndCutsTheLastTile) {
    // The middle of the sprite is 0.6 x 0.4 units; 1.9 - 0.4 = 1.5 wide leaves 2.5 tiles.
    Mesh m = Build(SpriteDrawMode::TILED, {0, 0, 1.9f, 1.0f});
    EXPECT_EQ(m.Xs(), (std::set<float>{0, 0.1f, 0.7f, 1.3f, 1.6f, 1.9f}));
    EXPECT_EQ(m.Ys(), (std::set<float>{0, 0.2f, 0.6f, 1.0f}));
    // The cut tile shows half of the middle: u from 0.1 to 0.1 + 0.6 / 2.
    auto cut = std::find_if(m.vertices.begin(), m.vertices.end(),
                            [](const Vertex& v) { return std::abs(v.position.x - 1.6f) < 1e-4f; });
    ASSERT_NE(cut, m.vertices.end());
    EXPECT_NEAR(cut->uv.x, 0.4f, 1e-4f);
}

TEST(SpriteMesh, Tiled_manyTinyTiles_areCappedPerSide) {
    Mesh m = Build(SpriteDrawMode::TILED, {0, 0, 10000, 1});
    // Columns: the two borders and the capped tiles; rows: two borders and one tile.
    EXPECT_EQ(m.vertices.size(), static_cast<std::size_t>(SpriteMesh::MAX_TILES_PER_SIDE + 2) * 3 * 4);
    EXPECT_NEAR(*m.Xs().rbegin(), 10000, 1e-2f);
}

TEST(SpriteMesh, Simple_goesThroughTheMap) {
    Mesh m = Build(SpriteDrawMode::SIMPLE, {-0.5f, -0.5f, 1, 1},
                   Affine2::Translate({100, 50}) * Affine2::Scale(10, 20));
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0].position, (Vec2{95, 40}));
    EXPECT_EQ(m.vertices[2].position, (Vec2{105, 60}));
    EXPECT_EQ(m.vertices[2].uv, (Vec2{1, 0}));
}

} // namespace
} // namespace vx::test
