/*
 * Checks how an auto tile picks its sprite from the equal tiles around it, and that the map shows
 * that choice again whenever a neighbour comes or goes. Most tests build tiles in memory with
 * TileWith and place them through the Map helper, then compare sprite indexes. The last test loads
 * the shipped tile assets instead and checks their sprite counts and flags.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/world/Tilemap.h"
#include "game/level/tiles/AutoTile.h"
#include "game/level/tiles/LevelTile.h"
#include "game/level/tiles/TerrainTile.h"

namespace vx::test {
namespace {

/// A tile with `count` sprites, each a distinct picture so the chosen one can be told apart.
std::shared_ptr<AutoTile> TileWith(int count, bool animated = false, int length = 1) {
    // Each sprite is a separate object, because Shown recognises a sprite by its pointer and not
    // by its picture.
    auto tile = std::make_shared<AutoTile>();
    for (int i = 0; i < count; ++i) {
        std::string error;
        auto sheet = SpriteSheet::FromSvg("s" + std::to_string(i), "<svg viewBox='0 0 1 1'/>", error);
        tile->sprites.push_back(
            Sprite::Create(sheet, sheet->Regions().empty() ? SpriteSheet::Region{} : sheet->Regions()[0],
                           "s" + std::to_string(i)));
    }
    tile->animated = animated;
    tile->animationLength = length;
    return tile;
}

struct Map {
    // Must stay declared before `map`: members are initialised in this order, and `map` is created
    // in this driver's world.
    HeadlessDriver driver{HeadlessDriver::Options{FindContentRoot(nullptr)}};
    Tilemap& map = *driver.GetWorld().CreateObject("map")->AddComponent<Tilemap>();
    void Put(std::shared_ptr<const TileBase> tile, std::initializer_list<Vec2i> cells) {
        for (Vec2i c : cells)
            map.SetTile(c, tile);
    }
    // Gives the index in `tile` of the sprite the map holds for the cell, or -1 if the cell has no
    // data, has no sprite, or shows a sprite of another tile.
    int Shown(Vec2i cell, const AutoTile& tile) const {
        const TileData* data = map.GetTileData(cell);
        if (!data || !data->sprite) return -1;
        for (std::size_t i = 0; i < tile.sprites.size(); ++i)
            if (tile.sprites[i] == data->sprite) return static_cast<int>(i);
        return -1;
    }
};

TEST(AutoTile_spriteIndex, neighbours_chooseTheVariant) {
    struct Case {
        const char* what;
        int sprites;
        std::vector<Vec2i> neighbours; // around (5, 5)
        int expected;
    };
    // With 16 variants the index is a sum over the equal neighbours: above 1, right 2, below 4,
    // left 8. Above and left give 1 + 8 = 9, and diagonals add nothing. With 4 variants only the
    // sides count, right 1 and left 2, so the neighbour above in the "right end" case is ignored.
    // A count with no such scheme, such as 5, gives index 0.
    const std::vector<Case> cases = {
        {"16 variants, alone", 16, {}, 0},
        {"16 variants, above and left", 16, {{5, 6}, {4, 5}}, 9},
        {"16 variants, all four", 16, {{5, 6}, {6, 5}, {5, 4}, {4, 5}}, 15},
        {"16 variants, right and below", 16, {{6, 5}, {5, 4}}, 6},
        {"16 variants, diagonal only", 16, {{6, 6}, {4, 4}}, 0},
        {"4 variants, both sides", 4, {{4, 5}, {6, 5}}, 3},
        {"4 variants, left end of a row", 4, {{6, 5}}, 1},
        {"4 variants, right end", 4, {{4, 5}, {5, 6}}, 2},
        {"5 sprites", 5, {{4, 5}, {6, 5}, {5, 6}}, 0},
    };
    for (const Case& c : cases) {
        Map m;
        auto tile = TileWith(c.sprites);
        m.Put(tile, {{5, 5}});
        // The neighbours go in after the centre tile, so the check of the shown sprite passes only
        // if placing them refreshed the cell.
        for (Vec2i n : c.neighbours)
            m.Put(tile, {n});
        EXPECT_EQ(tile->SpriteIndex({5, 5}, m.map), c.expected) << c.what;
        EXPECT_EQ(m.Shown({5, 5}, *tile), c.expected) << c.what << " (the map redrew the cell)";
    }
}

TEST(AutoTile_spriteIndex, otherAssets_areNeverNeighbours) {
    Map m;
    // Both have the same class and the same number of sprites; being a different asset is enough
    // to keep them from joining. So the metal left and above leaves the wall at 0, and only the
    // second wall on its right raises it to 2.
    auto wall = std::make_shared<LevelTile>(), metal = std::make_shared<LevelTile>();
    for (auto* t : {wall.get(), metal.get()})
        t->sprites = TileWith(16)->sprites;
    m.Put(wall, {{5, 5}});
    m.Put(metal, {{4, 5}, {5, 6}});
    EXPECT_EQ(wall->SpriteIndex({5, 5}, m.map), 0);
    m.Put(wall, {{6, 5}});
    EXPECT_EQ(wall->SpriteIndex({5, 5}, m.map), 2);
    EXPECT_FALSE(wall->IsMatchingTile({4, 5}, m.map));
    EXPECT_FALSE(wall->IsMatchingTile({9, 9}, m.map));
}

TEST(AutoTile_animation, animatedTile_playsItsVariantsFrames) {
    Map m;
    auto tile = TileWith(12, true, 3);
    // Twelve sprites at 3 frames each make 4 variants. The middle cell has both side neighbours,
    // variant 3, so its frames start at 3 * 3 = 9 and run to 11.
    m.Put(tile, {{4, 5}, {5, 5}, {6, 5}});
    TileAnimationData data;
    ASSERT_TRUE(tile->GetTileAnimationData({5, 5}, m.map, data));
    ASSERT_EQ(data.frames.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(data.frames[static_cast<std::size_t>(i)], tile->sprites[static_cast<std::size_t>(9 + i)]);
    EXPECT_TRUE(m.map.IsAnimated({5, 5}));
    // Two sprites cannot fill one variant of 3 frames, so there is no animation to give.
    auto shortTile = TileWith(2, true, 3);
    EXPECT_FALSE(shortTile->GetTileAnimationData({5, 5}, m.map, data));
    // The sprite count would fit here; the cleared `animated` flag alone decides.
    auto still = TileWith(12, false, 3);
    EXPECT_FALSE(still->GetTileAnimationData({5, 5}, m.map, data));
}

TEST(AutoTile_refresh, placingAndRemoving_redrawTheNeighboursOfTheSameAsset) {
    Map m;
    auto tile = TileWith(16);
    m.Put(tile, {{5, 5}});
    EXPECT_EQ(m.Shown({5, 5}, *tile), 0);
    m.Put(tile, {{5, 6}}); // above: the lower one now has a neighbour above
    EXPECT_EQ(m.Shown({5, 5}, *tile), 1);
    // The upper tile sees its neighbour below, which counts 4, while the lower one sees it above,
    // which counts 1.
    EXPECT_EQ(m.Shown({5, 6}, *tile), 4);
    m.map.RemoveTile({5, 6});
    EXPECT_EQ(m.Shown({5, 5}, *tile), 0);
}

TEST(LevelTiles_assets, shippedTiles_loadWithTheirFlagsAndVariants) {
    Diagnostics log;
    AssetLibrary assets(FindContentRoot(nullptr), log);
    struct Case {
        const char* path;
        std::size_t sprites;
    };
    for (const Case c : {Case{"tiles/Wall", 16}, Case{"tiles/Track", 16}, Case{"tiles/ConveyorLeft", 16},
                         Case{"tiles/Water", 48}, Case{"tiles/Updraft", 4}, Case{"tiles/Platform", 4}}) {
        auto tile = assets.Load<TileBase>(c.path);
        ASSERT_NE(tile, nullptr) << c.path;
        const auto* auto_ = dynamic_cast<const AutoTile*>(tile.get());
        ASSERT_NE(auto_, nullptr) << c.path;
        EXPECT_EQ(auto_->sprites.size(), c.sprites) << c.path;
    }
    auto conveyor = std::dynamic_pointer_cast<const LevelTile>(assets.Load<TileBase>("tiles/ConveyorLeft"));
    EXPECT_EQ(conveyor->conveyor, "LEFT");
    auto platform = std::dynamic_pointer_cast<const LevelTile>(assets.Load<TileBase>("tiles/Platform"));
    // A platform can be stood on as floor without blocking as a solid, so the two flags must stay
    // independent.
    EXPECT_FALSE(platform->solid);
    EXPECT_TRUE(platform->floor);
    auto water = std::dynamic_pointer_cast<const TerrainTile>(assets.Load<TileBase>("tiles/Water"));
    EXPECT_TRUE(water->water);
    auto breakable = std::dynamic_pointer_cast<const LevelTile>(assets.Load<TileBase>("tiles/Breakable"));
    EXPECT_TRUE(breakable->breakable);
    EXPECT_NE(breakable->explodeObject, nullptr);
}

} // namespace
} // namespace vx::test
