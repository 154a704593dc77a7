#pragma once
// The base of every tile: a shared asset that a tile map can hold in any number
// of cells. The map asks its tiles about their cells through three hooks; tile
// classes override them to choose pictures from their neighbours, animate, and
// so on. A tile never stores anything about a particular cell: one asset serves
// every cell (and every map) that holds it, so the hooks are const.
//
// Tile assets are content files, content/<path>.json:
//   { "kind": "tile", "version": 1, "type": "<registered tile class>", <fields...> }
// loaded by content path ("tiles/Wall") like any other asset field.

#include <memory>
#include <string>

#include "engine/world/TileData.h"
#include "engine/world/TileType.h"
#include "engine/world/Vec2i.h"

namespace vx {

class AssetLibrary;
class Tilemap;

class TileBase {
public:
    static const TileType& StaticType();
    virtual const TileType& Type() const { return StaticType(); }

    TileBase() = default;
    virtual ~TileBase() = default;
    TileBase(const TileBase&) = delete;
    TileBase& operator=(const TileBase&) = delete;

    // Hooks, called by the map.

    /// The tile was placed at, or removed from, `location` (or the cell was changed
    /// there). The map has already refreshed `location` itself; a tile whose
    /// picture depends on its neighbours calls map.RefreshTile for each neighbour
    /// that must be redrawn. The default does nothing more.
    virtual void RefreshTile(Vec2i location, Tilemap& map) const;
    /// How `location` is drawn. `data` arrives with the map's defaults (no sprite,
    /// white, no collider). Read the map freely; do not change it from here.
    virtual void GetTileData(Vec2i location, const Tilemap& map, TileData& data) const;
    /// True, with the frames filled in, when the cell is animated. Default: false.
    virtual bool GetTileAnimationData(Vec2i location, const Tilemap& map, TileAnimationData& data) const;

    /// The content path this tile was loaded from ("" for tiles made in code).
    const std::string& Path() const { return path_; }

    /// Loads a tile asset file; nullptr with `error` set (file, place, reason) when it is wrong.
    static std::shared_ptr<const TileBase> LoadAsset(AssetLibrary& assets, const std::string& path,
                                                     std::string& error);

private:
    std::string path_;
};

} // namespace vx
