#pragma once
// What a tile tells its map about one cell: how to draw it (TileData) and, for
// animated cells, which frames to play (TileAnimationData). The map fills both
// with its defaults before asking the tile, so a tile changes only what it means.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace vx {

class Sprite;

/// How a cell would take part in physics. The engine records it for the tile's
/// users; tile maps create no colliders themselves.
enum class TileColliderType { NONE, SPRITE, GRID };

struct TileData {
    std::shared_ptr<const Sprite> sprite; // none: the cell draws nothing
    Color color;                          // tint, white by default
    TileColliderType colliderType = TileColliderType::NONE;
};

struct TileAnimationData {
    std::vector<std::shared_ptr<const Sprite>> frames;
    float speed = 1;     // multiplies the map's animationFrameRate (frames per second)
    float startTime = 0; // seconds added to the map's animation clock for this cell
};

} // namespace vx
