/*
 * Registers the level tile type and ties seven field names to the members that hold their values,
 * each name spelled exactly as its member is.
 */
#include "game/level/tiles/LevelTile.h"

#include "engine/world/TileRegistry.h"

namespace vx {

VX_REGISTER_TILE(LevelTile)

void LevelTile::Describe(TileTypeBuilder<LevelTile>& t) {
    t.Field("solid", &LevelTile::solid)
        .Field("floor", &LevelTile::floor)
        .Field("metal", &LevelTile::metal)
        .Field("breakable", &LevelTile::breakable)
        .Field("explodeObject", &LevelTile::explodeObject)
        .Field("unblockable", &LevelTile::unblockable)
        .Field("conveyor", &LevelTile::conveyor);
}

} // namespace vx
