/*
 * Holds the tiles of a map, with each cell's draw data cached beside its tile. SetTile serves the
 * initial layout and later changes alike: it updates the count and bounds, then RefreshTile asks
 * the tile for fresh data. An animated cell also has an entry in animated_; the cell stores the
 * entry's index and the entry stores the cell's position, so both must change together. Animate
 * moves one clock shared by the whole map and shows the frame each entry has reached.
 */
#include "engine/world/Tilemap.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/world/AnimationSystem.h"
#include "engine/world/ClipFrame.h"
#include "engine/world/Grid.h"

namespace vx {

VX_REGISTER_COMPONENT(Tilemap)

namespace {
// Frame boundaries are compared with this much slack, so that 25 frames of
// 0.02 s reach 0.5 s although the sum comes out a hair short in floating point.
constexpr double TIME_SLACK = 1e-5;
} // namespace

void Tilemap::Awake() {
    tiles.ForEachCell(
        [this](Vec2i cell, std::shared_ptr<const TileBase> tile) { SetTile(cell, std::move(tile)); });
}

void Tilemap::OnEnable() {
    // Makes FindGrid search again after each enabling; in between it remembers the answer, even
    // when there is no Grid.
    gridLooked_ = false;
    AnimationSystem::Of(GetEngine()).Add(this);
}

void Tilemap::OnDisable() {
    if (auto* system = GetEngine().FindSystem<AnimationSystem>()) system->Remove(this);
}

const Grid* Tilemap::FindGrid() const {
    if (!gridLooked_) {
        grid_ = Object().GetComponentInParent<Grid>(true);
        gridLooked_ = true;
    }
    return grid_.Get();
}

Vec2 Tilemap::CellSize() const {
    const Grid* g = FindGrid();
    return g ? g->cellSize : Vec2{1, 1};
}

namespace {
// Rounds down, keeping far-off (or not-a-number) positions inside the range of cells.
int CellCoordinate(double units) {
    // NaN is the one value unequal to itself. It must be caught before the cast, which is
    // undefined for NaN and for values outside int.
    if (!(units == units)) return 0;
    const double cell = std::floor(units);
    if (cell <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (cell >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(cell);
}
} // namespace

Vec2i Tilemap::WorldToCell(Vec3 world) const {
    Vec3 local = Object().transform.InverseTransformPoint(world);
    Vec2 size = CellSize();
    // A cell size of zero gives cell 0 instead of a division by zero. With cells 2 wide, local x
    // -1 becomes -0.5 and so cell -1, where plain truncation would give 0.
    double x = size.x != 0 ? local.x / size.x : 0, y = size.y != 0 ? local.y / size.y : 0;
    return {CellCoordinate(x), CellCoordinate(y)};
}

Vec3 Tilemap::CellToWorld(Vec2i cell) const {
    Vec2 size = CellSize();
    return Object().transform.TransformPoint({cell.x * size.x, cell.y * size.y, 0});
}

Vec3 Tilemap::CellCenterWorld(Vec2i cell) const {
    Vec2 size = CellSize();
    return Object().transform.TransformPoint({(cell.x + 0.5f) * size.x, (cell.y + 0.5f) * size.y, 0});
}

CellBounds Tilemap::GetCellBounds() const {
    if (boundsStale_) {
        CellBounds b;
        cells_.ForEach([&b](Vec2i at, const Cell& c) {
            if (c.tile) b = b.Including(at);
        });
        bounds_ = b;
        boundsStale_ = false;
    }
    return bounds_;
}

const TileBase* Tilemap::GetTile(Vec2i cell) const {
    const Cell* c = cells_.Find(cell);
    return c ? c->tile.get() : nullptr;
}

std::shared_ptr<const TileBase> Tilemap::GetTileAsset(Vec2i cell) const {
    const Cell* c = cells_.Find(cell);
    return c ? c->tile : nullptr;
}

void Tilemap::SetTile(Vec2i cell, std::shared_ptr<const TileBase> tile) {
    // Only placing uses Reach; removing a tile where no cell is stored just returns, without a
    // report.
    Cell* c = tile ? cells_.Reach(cell) : cells_.Find(cell);
    if (!c) {
        if (tile)
            GetEngine().Log().Report(Object().PathName() + ": Tilemap: cell (" + std::to_string(cell.x) +
                                     ", " + std::to_string(cell.y) +
                                     ") is too far from the map's other cells; ignored");
        return;
    }
    if (c->tile == tile) return;
    // Keeps the old tile alive until its RefreshTile hook has run below, even if this cell held
    // the last reference.
    std::shared_ptr<const TileBase> old = std::move(c->tile);
    c->tile = tile;
    if (tile && !old) {
        ++tileCount_;
        if (!boundsStale_) bounds_ = bounds_.Including(cell);
    } else if (!tile && old) {
        --tileCount_;
        // Removing a tile from inside the box cannot shrink it, so only a removal at the edge
        // costs a rescan in GetCellBounds.
        if (bounds_.OnEdge(cell)) boundsStale_ = true;
    }
    RefreshTile(cell);
    if (old) old->RefreshTile(cell, *this);
    if (tile) tile->RefreshTile(cell, *this);
}

void Tilemap::ClearAllTiles() {
    cells_.Clear();
    animated_.clear();
    tileCount_ = 0;
    bounds_ = {};
    boundsStale_ = false;
}

void Tilemap::RefreshTile(Vec2i cell) {
    Cell* c = cells_.Find(cell);
    if (!c) return;
    StopAnimation(*c);
    c->data = TileData{};
    if (!c->tile) return;
    std::shared_ptr<const TileBase> tile = c->tile;
    TileData data;
    tile->GetTileData(cell, *this, data);
    TileAnimationData animation;
    bool animated = tile->GetTileAnimationData(cell, *this, animation) && !animation.frames.empty();
    // Must come before StartAnimation, which writes the first frame into data.sprite; the other
    // way round this would overwrite it.
    c->data = std::move(data);
    if (animated) StartAnimation(cell, *c, std::move(animation));
}

void Tilemap::RefreshAllTiles() {
    std::vector<Vec2i> filled;
    ForEachTile([&filled](Vec2i at, const TileData&) { filled.push_back(at); });
    for (Vec2i at : filled)
        RefreshTile(at);
}

const TileData* Tilemap::GetTileData(Vec2i cell) const {
    const Cell* c = cells_.Find(cell);
    return c && c->tile ? &c->data : nullptr;
}

bool Tilemap::IsAnimated(Vec2i cell) const {
    const Cell* c = cells_.Find(cell);
    return c && c->animated >= 0;
}

void Tilemap::Animate(double seconds) {
    animationTime_ += seconds;
    for (AnimatedCell& a : animated_)
        ShowFrame(a);
}

void Tilemap::StartAnimation(Vec2i at, Cell& cell, TileAnimationData animation) {
    cell.animated = static_cast<int>(animated_.size());
    // Frame -1 matches no real frame, so ShowFrame is sure to write the first sprite.
    animated_.push_back({at, std::move(animation), -1});
    ShowFrame(animated_.back());
}

void Tilemap::StopAnimation(Cell& cell) {
    if (cell.animated < 0) return;
    auto index = static_cast<std::size_t>(cell.animated);
    // The last entry fills the gap so that the rest need not shift: with three entries, removing
    // index 0 moves entry 2 there and sets its cell's index to 0.
    if (index + 1 != animated_.size()) {
        animated_[index] = std::move(animated_.back());
        cells_.Find(animated_[index].cell)->animated = static_cast<int>(index);
    }
    animated_.pop_back();
    cell.animated = -1;
}

void Tilemap::ShowFrame(AnimatedCell& a) {
    const double fps = static_cast<double>(animationFrameRate) * a.animation.speed;
    int frame = 0;
    if (fps > 0) {
        // At 2 frames per second, a clock a hair under 0.5 s becomes about 0.50001, and t * fps
        // about 1.00002, just past the boundary of frame 1.
        const double t = animationTime_ + a.animation.startTime + TIME_SLACK;
        frame = static_cast<int>(ClipFrame(t * fps, a.animation.frames.size(), true));
    }
    if (frame == a.frame) return;
    a.frame = frame;
    cells_.Find(a.cell)->data.sprite = a.animation.frames[static_cast<std::size_t>(frame)];
}

} // namespace vx
