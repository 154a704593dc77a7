/*
 * Picks a tile's sprite or animation frames by which of its four side neighbours match it.
 * GetTileData and GetTileAnimationData both rely on SpriteIndex, so the still picture and the
 * animation begin at the same frame. RefreshTile carries a change on to surrounding auto tiles,
 * whose own choice may depend on this cell.
 */
#include "game/level/tiles/AutoTile.h"

#include <algorithm>

#include "engine/world/TileRegistry.h"
#include "engine/world/Tilemap.h"

namespace vx {

VX_REGISTER_TILE(AutoTile)

void AutoTile::Describe(TileTypeBuilder<AutoTile>& t) {
    t.Field("sprites", &AutoTile::sprites)
        .Field("animated", &AutoTile::animated)
        .Field("animationLength", &AutoTile::animationLength)
        .Field("animationSpeed", &AutoTile::animationSpeed)
        .Field("joins", &AutoTile::joins);
}

// An empty cell does not match. Joining is one-sided: listing a tile in joins does not make that
// tile match this one.
bool AutoTile::IsMatchingTile(Vec2i position, const Tilemap& map) const {
    const TileBase* tile = map.GetTile(position);
    if (!tile) return false;
    if (tile == this) return true;
    return std::find(joins.begin(), joins.end(), tile->Path()) != joins.end();
}

int AutoTile::SpriteIndex(Vec2i location, const Tilemap& map) const {
    const int frames = animated ? animationLength : 1;
    if (frames <= 0) return 0;
    // Division drops an incomplete last variant: 50 sprites at 3 frames still count as 16
    // variants.
    const int variants = static_cast<int>(sprites.size()) / frames;
    const int u = IsMatchingTile(location + Vec2i{0, 1}, map) ? 1 : 0;
    const int r = IsMatchingTile(location + Vec2i{1, 0}, map) ? 1 : 0;
    const int d = IsMatchingTile(location + Vec2i{0, -1}, map) ? 1 : 0;
    const int l = IsMatchingTile(location + Vec2i{-1, 0}, map) ? 1 : 0;
    // With 3 frames per variant, matches above and to the right give 3 * (1 + 2) = 9, so frames 9
    // to 11 are used.
    if (variants == 16) return frames * (u + 2 * r + 4 * d + 8 * l);
    if (variants == 4) return frames * (r + 2 * l);
    return 0;
}

void AutoTile::GetTileData(Vec2i location, const Tilemap& map, TileData& data) const {
    if (sprites.empty()) return;
    data.sprite = sprites[static_cast<std::size_t>(SpriteIndex(location, map))];
    data.color = Color{};
    data.colliderType = TileColliderType::NONE;
}

bool AutoTile::GetTileAnimationData(Vec2i location, const Tilemap& map, TileAnimationData& data) const {
    if (!animated) return false;
    // One full variant is enough to keep the copied range inside the list: the index is 0 or
    // starts one of the 4 or 16 complete variants.
    if (animationLength <= 0 || static_cast<int>(sprites.size()) < animationLength) return false;
    const auto first = static_cast<std::size_t>(SpriteIndex(location, map));
    data.frames.assign(sprites.begin() + static_cast<std::ptrdiff_t>(first),
                       sprites.begin() +
                           static_cast<std::ptrdiff_t>(first + static_cast<std::size_t>(animationLength)));
    data.speed = animationSpeed;
    data.startTime = 0;
    return true;
}

void AutoTile::RefreshTile(Vec2i location, Tilemap& map) const {
    // The cell and every auto tile around it: a neighbour may join this tile
    // although this one does not join it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            Vec2i cell = location + Vec2i{dx, dy};
            // The cell itself is refreshed whatever it now holds, its neighbours only where they
            // are auto tiles.
            if (cell == location || map.GetTile<AutoTile>(cell)) map.RefreshTile(cell);
        }
}

} // namespace vx
