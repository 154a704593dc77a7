/*
 * Gives each cell the tile's own sprite and colour.
 */
#include "engine/world/Tile.h"

namespace vx {

VX_REGISTER_TILE(Tile)

void Tile::GetTileData(Vec2i, const Tilemap&, TileData& data) const {
    data.sprite = sprite;
    data.color = color;
}

} // namespace vx
