#pragma once
// A thing that occupies a cell of the level grid: blueprints, the generator,
// exits, elevators, bridges, wrecks, effects, water jets and bubbles.
//
// A grid object carries the same cell properties as a level tile (solid, floor,
// metal, breakable, unblockable, conveyor), converts between its world position
// and its grid position, and answers the generic cell queries: which tile lies in
// a cell, and which grid objects of a kind stand in a cell. Every query works from
// the asking object's own grid position and a list of directions (Directions.h).
//
// Every grid object lies below the level's root object (it finds the Level on
// creation) and, to be found by the object queries, below the level tile map,
// which sits at the world origin, unrotated and unscaled.
//
// The object queries go through the level's cell index (CellIndex.h), which
// yields the same objects in the same hierarchy order as a scan of every grid
// object below the tile map; Level::useCellIndex switches back to the scan.
// Code that moves a grid object other than through GridMover, or changes a
// mover's directions by hand, calls RefreshCell() afterwards.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/Tilemap.h"
#include "engine/world/Vec2i.h"
#include "game/level/grid/Directions.h"

namespace vx {

class Level;

class GridObject : public Component {
    VX_COMPONENT(GridObject, Component)
public:
    // Cell properties, from the object's template.
    bool solid = false;          // nothing walks, floats or moves into the cell
    bool floor = false;          // something standing in the cell above is supported
    bool metal = false;          // a magnetic blueprint in the cell below clings to it
    bool breakable = false;      // explosions, blasts and water jets destroy it
    TemplateRef explodeObject;   // effect created at the cell when it breaks
    bool unblockable = false;    // no bridge is formed and no discard happens here
    std::string conveyor = NONE; // "LEFT" or "RIGHT" for a moving surface

    // Found on creation.
    Ref<Level> level;     // the first Level above the object
    Ref<Tilemap> grid;    // level.tiles
    Ref<Tilemap> terrain; // level.terrain

    // Virtual operations, in slot order.

    /// 1. On creation: finds the level and its tile maps and enters the cell index.
    /// Every override runs this one first.
    void Awake() override;
    /// 2. The origin of the cell the object belongs to (its position without a level tile map).
    virtual Vec3 GridPosition() const;
    /// 3. The origin of the cell reached from GridPosition() by the directions.
    virtual Vec3 GridPosition(const DirectionList& directions) const;

    /// Leaves the cell index.
    void OnDestroy() override;

    /// Moves the object exactly onto GridPosition().
    void SnapToGrid();

    // Tile queries: the cell named by the directions.
    bool CheckCellTile(const DirectionList& directions) const;
    bool CheckCellTile(const Tilemap* map, const DirectionList& directions) const;
    template <class T> const T* GetCellTile(const DirectionList& directions) const;
    template <class T> const T* GetCellTile(const Tilemap* map, const DirectionList& directions) const;

    // Object queries: the active grid objects of kind T below the level tile map
    // whose GridPosition() lies in the cell, in hierarchy order. The asking object
    // is a candidate too.
    template <class T> bool CheckCellObject(const DirectionList& directions) const;
    template <class T> std::vector<T*> GetCellObject(const DirectionList& directions) const;

    /// The cell of the level tile map holding a world position.
    Vec2i CellOf(Vec3 position) const;
    /// The cell named by the directions.
    Vec2i Cell(const DirectionList& directions) const { return CellOf(GridPosition(directions)); }
    /// Every active grid object standing in `cell`, in hierarchy order (empty without a tile map).
    std::vector<GridObject*> ObjectsInCell(Vec2i cell) const;
    /// Tells the cell index where the object stands now.
    void RefreshCell() const;

    static void Describe(TypeBuilder<GridObject>& t);

private:
    friend class CellIndex;
    // Where the cell index has the object; kept up to date by RefreshCell.
    mutable Ref<Level> indexedIn_;
    mutable Vec2i indexedCell_;
};

template <class T> const T* GridObject::GetCellTile(const DirectionList& directions) const {
    return GetCellTile<T>(grid.Get(), directions);
}

template <class T>
const T* GridObject::GetCellTile(const Tilemap* map, const DirectionList& directions) const {
    if (!map) return nullptr;
    return map->GetTile<T>(map->WorldToCell(GridPosition(directions)));
}

template <class T> bool GridObject::CheckCellObject(const DirectionList& directions) const {
    if (!grid) return false;
    for (GridObject* o : ObjectsInCell(Cell(directions)))
        if (dynamic_cast<T*>(o)) return true;
    return false;
}

template <class T> std::vector<T*> GridObject::GetCellObject(const DirectionList& directions) const {
    std::vector<T*> out;
    if (!grid) return out;
    for (GridObject* o : ObjectsInCell(Cell(directions)))
        if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
}

} // namespace vx
