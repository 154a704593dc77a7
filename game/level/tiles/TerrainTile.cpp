/*
 * Registers the terrain tile type and ties the names of its three flags to their members.
 */
#include "game/level/tiles/TerrainTile.h"

#include "engine/world/TileRegistry.h"

namespace vx {

VX_REGISTER_TILE(TerrainTile)

void TerrainTile::Describe(TileTypeBuilder<TerrainTile>& t) {
    t.Field("track", &TerrainTile::track)
        .Field("updraft", &TerrainTile::updraft)
        .Field("water", &TerrainTile::water);
}

} // namespace vx
