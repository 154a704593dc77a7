/*
 * Ties an object's world position to a grid cell and keeps the level's cell index in step with it.
 * Awake finds the level and its maps and makes the first entry, RefreshCell moves it, and
 * OnDestroy removes it. Queries start from the virtual GridPosition(), so an override changes both
 * where the object looks and where others find it.
 */
#include "game/level/grid/GridObject.h"

#include "game/level/controller/Level.h"

namespace vx {

VX_REGISTER_COMPONENT(GridObject)

void GridObject::Describe(TypeBuilder<GridObject>& t) {
    t.Field("solid", &GridObject::solid)
        .Field("floor", &GridObject::floor)
        .Field("metal", &GridObject::metal)
        .Field("breakable", &GridObject::breakable)
        .Field("explodeObject", &GridObject::explodeObject)
        .Field("unblockable", &GridObject::unblockable)
        .Field("conveyor", &GridObject::conveyor);
}

void GridObject::Awake() {
    level = Object().GetComponentInParent<Level>();
    if (level) {
        grid = level->tiles;
        terrain = level->terrain;
    }
    // Comes last because RefreshCell makes no entry until both level and grid are set.
    RefreshCell();
}

void GridObject::OnDestroy() {
    // Removes by the remembered cell, since the entry is filed there even if the object has moved
    // since.
    if (Level* l = indexedIn_.Get()) l->Cells().Remove(*this, indexedCell_);
    indexedIn_.Reset();
}

Vec3 GridObject::GridPosition() const {
    const Vec3 position = Object().transform.Position();
    if (!grid) return position;
    return grid->CellToWorld(grid->WorldToCell(position));
}

// With unit cells, {UP, UP, LEFT} from (3, 3) gives (2, 5).
Vec3 GridObject::GridPosition(const DirectionList& directions) const {
    if (!grid) return Object().transform.Position();
    Vec3 p = GridPosition();
    const Vec2 size = grid->CellSize();
    const Vec2i offset = directions.Offset();
    p.x += static_cast<float>(offset.x) * size.x;
    p.y += static_cast<float>(offset.y) * size.y;
    return p;
}

void GridObject::SnapToGrid() {
    Object().transform.SetPosition(GridPosition());
    RefreshCell();
}

bool GridObject::CheckCellTile(const DirectionList& directions) const {
    return CheckCellTile(grid.Get(), directions);
}

bool GridObject::CheckCellTile(const Tilemap* map, const DirectionList& directions) const {
    if (!map) return false;
    // The point is found on the level grid, then converted by the given map, so the two maps may
    // number their cells differently.
    return map->HasTile(map->WorldToCell(GridPosition(directions)));
}

Vec2i GridObject::CellOf(Vec3 position) const {
    // This default cannot be told from a real cell, so callers must test grid first.
    if (!grid) return {};
    return grid->WorldToCell(position);
}

std::vector<GridObject*> GridObject::ObjectsInCell(Vec2i cell) const {
    std::vector<GridObject*> out;
    if (!grid) return out;
    RefreshCell(); // the asking object is a candidate too: make sure it stands where it is
    if (level && level->useCellIndex)
        level->Cells().Collect(cell, grid->Object(), out);
    else
        CellIndex::Scan(cell, *grid, out);
    return out;
}

// Const because queries call it; only the index bookkeeping changes. When the level differs, the
// old entry is removed before the new one is added, so the object is not listed in both.
// indexedCell_ is overwritten last, as Move and Remove need the old cell.
void GridObject::RefreshCell() const {
    Level* now = indexedIn_.Get();
    if (!grid || !level) {
        if (now) now->Cells().Remove(const_cast<GridObject&>(*this), indexedCell_);
        indexedIn_.Reset();
        return;
    }
    const Vec2i cell = CellOf(GridPosition());
    auto& self = const_cast<GridObject&>(*this);
    if (now == level.Get()) {
        if (cell != indexedCell_) now->Cells().Move(self, indexedCell_, cell);
    } else {
        if (now) now->Cells().Remove(self, indexedCell_);
        level->Cells().Add(self, cell);
        indexedIn_ = level;
    }
    indexedCell_ = cell;
}

} // namespace vx
