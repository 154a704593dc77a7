#pragma once
// A tile of the level tile map (walls, floors, conveyors) with the cell
// properties that the movement rules test. A plain wall is a LevelTile with its
// defaults: solid and floor.

#include <string>

#include "engine/assets/Template.h"
#include "game/level/grid/Directions.h"
#include "game/level/tiles/AutoTile.h"

namespace vx {

class LevelTile : public AutoTile {
    VX_TILE(LevelTile, AutoTile)
public:
    bool solid = true;
    bool floor = true;
    bool metal = false;
    bool breakable = false;
    TemplateRef explodeObject; // effect created at the cell when it breaks
    bool unblockable = false;
    std::string conveyor = NONE; // "LEFT" or "RIGHT" for a conveyor surface

    static void Describe(TileTypeBuilder<LevelTile>& t);
};

} // namespace vx
