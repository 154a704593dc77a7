#pragma once
// The engine's plain tile: one sprite in one colour, the same in every cell.
//
//   content/tiles/Floor.json
//   { "kind": "tile", "version": 1, "type": "Tile", "sprite": "art/tiles.svg#floor", "color": "#FFFFFF" }

#include <memory>

#include "engine/world/Sprite.h"
#include "engine/world/TileBase.h"
#include "engine/world/TileRegistry.h"

namespace vx {

class Tile : public TileBase {
    VX_TILE(Tile, TileBase)
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;

    void GetTileData(Vec2i location, const Tilemap& map, TileData& data) const override;

    static void Describe(TileTypeBuilder<Tile>& t) {
        t.Field("sprite", &Tile::sprite);
        t.Field("color", &Tile::color);
    }
};

} // namespace vx
