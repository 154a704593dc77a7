#pragma once
// A tile map: one tile asset per cell of a grid (any number of cells may share
// one asset), the render data of each cell and the current frame of its
// animated cells.
//
// Cells are whole-number pairs in the map's own plane, cell (0, 0) having its
// origin corner at the map's position. Cell size comes from the nearest Grid at
// or above the map (one unit without one). The z of a world position does not
// choose a cell; CellToWorld answers points on the map's plane.
//
// Changing a cell (SetTile, RemoveTile) refreshes it at once: the map asks the
// cell's tile for its TileData and animation, then calls RefreshTile on the old
// and the new tile so that tiles whose picture depends on their neighbours can
// have those refreshed too (map.RefreshTile). Animated cells advance in the
// animation phase of each frame, on scaled time.
//
// Scene data may give the initial cells (field "tiles", see TileLayout.h):
//   { "type": "Tilemap", "tiles": { "origin": [0, 0], "legend": { "#": "tiles/Wall" },
//                                   "rows": ["#  #", "####"] } }

#include <memory>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/CellBounds.h"
#include "engine/world/CellStore.h"
#include "engine/world/TileBase.h"
#include "engine/world/TileData.h"
#include "engine/world/TileLayout.h"

namespace vx {

class Grid;

class Tilemap : public Component {
    VX_COMPONENT(Tilemap, Component)
public:
    // Fields.
    Color color;                  // tint of the whole map, on top of each cell's colour
    float animationFrameRate = 1; // frames per second of animated cells at speed 1
    TileLayout tiles;             // initial cells, placed on Awake

    // Lifecycle.
    /// Places the initial cells; takes the map part in the animation phase.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Cells and positions.
    Vec2 CellSize() const;
    /// The cell containing a world point (rounding down).
    Vec2i WorldToCell(Vec3 world) const;
    /// The world position of a cell's origin corner (its lower left).
    Vec3 CellToWorld(Vec2i cell) const;
    Vec3 CellCenterWorld(Vec2i cell) const;
    /// The smallest box holding every tile (min inclusive, max exclusive); empty
    /// when the map has no tiles.
    CellBounds GetCellBounds() const;

    // Tiles. Get and Has take constant time.
    const TileBase* GetTile(Vec2i cell) const;
    /// The tile at `cell` if it is a T (or derives from it), else nullptr.
    template <class T> const T* GetTile(Vec2i cell) const { return dynamic_cast<const T*>(GetTile(cell)); }
    std::shared_ptr<const TileBase> GetTileAsset(Vec2i cell) const;
    bool HasTile(Vec2i cell) const { return GetTile(cell) != nullptr; }
    /// Puts `tile` in the cell (nullptr removes what is there); putting the tile
    /// the cell already holds changes nothing. Cells farther than
    /// CellStore::MAX_SPAN from the others are refused and reported.
    void SetTile(Vec2i cell, std::shared_ptr<const TileBase> tile);
    void RemoveTile(Vec2i cell) { SetTile(cell, nullptr); }
    void ClearAllTiles();
    int TileCount() const { return tileCount_; }
    /// Asks the cell's tile again for its render and animation data.
    void RefreshTile(Vec2i cell);
    void RefreshAllTiles();

    // Render data, for the tile map renderer.
    /// The cell's current data (for an animated cell, sprite is the current
    /// frame); nullptr for an empty cell.
    const TileData* GetTileData(Vec2i cell) const;
    bool IsAnimated(Vec2i cell) const;
    /// Calls fn(cell, const TileData&) for every cell that holds a tile, row by row from the bottom.
    template <class F> void ForEachTile(F&& fn) const;

    // Animation.
    /// Seconds of scaled time the map's animations have run.
    double AnimationTime() const { return animationTime_; }
    /// Advances every animated cell; the animation phase calls it once per frame.
    void Animate(double seconds);

    static void Describe(TypeBuilder<Tilemap>& t) {
        t.Field("color", &Tilemap::color);
        t.Field("animationFrameRate", &Tilemap::animationFrameRate);
        t.Field("tiles", &Tilemap::tiles);
    }

private:
    struct Cell {
        std::shared_ptr<const TileBase> tile;
        TileData data;
        int animated = -1; // index in animated_, or -1
    };
    struct AnimatedCell {
        Vec2i cell;
        TileAnimationData animation;
        int frame = -1;
    };

    void StartAnimation(Vec2i at, Cell& cell, TileAnimationData animation);
    void StopAnimation(Cell& cell);
    void ShowFrame(AnimatedCell& a);
    const Grid* FindGrid() const;

    CellStore<Cell> cells_;
    std::vector<AnimatedCell> animated_;
    int tileCount_ = 0;
    mutable CellBounds bounds_;
    mutable bool boundsStale_ = false;
    double animationTime_ = 0;
    mutable Ref<Grid> grid_;
    mutable bool gridLooked_ = false;
};

template <class F> void Tilemap::ForEachTile(F&& fn) const {
    cells_.ForEach(GetCellBounds(), [&fn](Vec2i at, const Cell& c) {
        if (c.tile) fn(at, c.data);
    });
}

} // namespace vx
