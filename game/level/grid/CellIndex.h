#pragma once
// The level's index of grid objects by cell, so that a cell query looks at the
// few objects of one cell instead of every grid object of the level.
//
// It answers exactly what a scan of the active grid objects below the level tile
// map would: the same objects, in the same hierarchy order (depth-first
// pre-order, components in their order on an object), each counted in the cell
// of its GridPosition(), so a moving object counts in the cell it is moving into.
// Grid objects enter on creation, leave on removal and report each change of
// cell (GridObject::RefreshCell); activation and the place below the tile map
// are checked when a cell is asked for.

#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/world/Vec2i.h"

namespace vx {

class GridObject;
class SceneObject;
class Tilemap;

class CellIndex {
public:
    void Add(GridObject& object, Vec2i cell);
    void Remove(GridObject& object, Vec2i cell);
    void Move(GridObject& object, Vec2i from, Vec2i to);

    /// The active objects of `cell` below `root`, in hierarchy order.
    void Collect(Vec2i cell, const SceneObject& root, std::vector<GridObject*>& out) const;
    /// The same answer found the slow way: every active grid object below the map's object.
    static void Scan(Vec2i cell, const Tilemap& map, std::vector<GridObject*>& out);

    std::size_t ObjectCount() const { return count_; }

    /// Whether `a` comes before `b` in a depth-first walk of the hierarchy.
    static bool HierarchyBefore(const GridObject& a, const GridObject& b);

private:
    std::unordered_map<Vec2i, std::vector<Ref<GridObject>>> cells_;
    std::size_t count_ = 0;
};

} // namespace vx
