#include "game/level/tiles/AutoTile.h"

#include "engine/world/TileRegistry.h"
#include "engine/world/Tilemap.h"

namespace vx {

VX_REGISTER_TILE(AutoTile)

void AutoTile::Describe(TileTypeBuilder<AutoTile>& t) {
    t.Field("sprites", &AutoTile::sprites)
        .Field("animated", &AutoTile::animated)
        .Field("animationLength", &AutoTile::animationLength)
        .Field("animationSpeed", &AutoTile::animationSpeed);
}

bool AutoTile::IsMatchingTile(Vec2i position, const Tilemap& map) const {
    return map.GetTile<AutoTile>(position) == this;
}

int AutoTile::SpriteIndex(Vec2i location, const Tilemap& map) const {
    const int frames = animated ? animationLength : 1;
    if (frames <= 0) return 0;
    const int variants = static_cast<int>(sprites.size()) / frames;
    const int u = IsMatchingTile(location + Vec2i{0, 1}, map) ? 1 : 0;
    const int r = IsMatchingTile(location + Vec2i{1, 0}, map) ? 1 : 0;
    const int d = IsMatchingTile(location + Vec2i{0, -1}, map) ? 1 : 0;
    const int l = IsMatchingTile(location + Vec2i{-1, 0}, map) ? 1 : 0;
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
    const std::size_t n = sprites.size();
    const int reach = n == 16 ? 1 : (n == 4 ? 1 : 0);
    const int rows = n == 16 ? 1 : 0;
    for (int dy = -rows; dy <= rows; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            Vec2i cell = location + Vec2i{dx, dy};
            if (IsMatchingTile(cell, map)) map.RefreshTile(cell);
        }
}

} // namespace vx
