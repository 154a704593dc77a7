#pragma once
// A tile of the terrain tile map and of elevator track maps: elevator track,
// rising air and water. Grid objects never carry these properties.

#include "game/level/tiles/AutoTile.h"

namespace vx {

class TerrainTile : public AutoTile {
    VX_TILE(TerrainTile, AutoTile)
public:
    bool track = false;   // part of an elevator's path
    bool updraft = false; // rising air: blueprints sink through it slowly
    bool water = false;

    static void Describe(TileTypeBuilder<TerrainTile>& t);
};

} // namespace vx
