#pragma once
// A tile that chooses its picture from its neighbours: it looks at which of the
// four neighbouring cells hold this same tile asset (or one it joins) and picks the matching
// variant from its sprite list, optionally as a short animation.
//
// `sprites` holds the variants, each as `animationLength` consecutive frames when
// animated. Sixteen variants are indexed by U + 2R + 4D + 8L (1 where the cell
// above, right, below or left matches); four variants form a horizontal strip
// indexed by R + 2L; any other number shows the first variant.

#include <memory>
#include <string>
#include <vector>

#include "engine/world/Sprite.h"
#include "engine/world/TileBase.h"
#include "engine/world/TileType.h"

namespace vx {

class AutoTile : public TileBase {
    VX_TILE(AutoTile, TileBase)
public:
    std::vector<std::shared_ptr<const Sprite>> sprites;
    bool animated = false;
    int animationLength = 1; // frames per variant when animated
    float animationSpeed = 1;
    // Further tiles (content paths) that count as this one where they neighbour
    // it: a wall under a conveyor belt draws no floor edge of its own.
    std::vector<std::string> joins;

    // Hooks called by the tile map.
    void RefreshTile(Vec2i location, Tilemap& map) const override;
    void GetTileData(Vec2i location, const Tilemap& map, TileData& data) const override;
    bool GetTileAnimationData(Vec2i location, const Tilemap& map, TileAnimationData& data) const override;

    /// The first frame of the variant that the neighbours of `location` choose.
    int SpriteIndex(Vec2i location, const Tilemap& map) const;
    /// The map's tile at `position` is this very asset, or one of `joins`.
    bool IsMatchingTile(Vec2i position, const Tilemap& map) const;

    static void Describe(TileTypeBuilder<AutoTile>& t);
};

} // namespace vx
