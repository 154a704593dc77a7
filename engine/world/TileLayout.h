#pragma once
// The initial cells of a tile map in scene data, drawn as rows of characters:
//
//   "tiles": {
//       "origin": [0, 0],                          // cell of the first character of the last row
//       "legend": { "#": "tiles/Wall", "~": "tiles/Water" },
//       "rows": ["#~~#",                           // top row first
//                "####"]                           // this row is at origin.y
//   }
//
// Character i of a row is the cell origin.x + i. A space or "." is an empty
// cell; every other character must be a one-character key of the legend, whose
// value is a tile asset's content path. Mistakes are reported with the row and
// column where they are.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/world/Vec2i.h"

namespace vx {

class TileBase;

struct TileLayout {
    struct Key {
        char symbol = ' ';
        std::string path;
        std::shared_ptr<const TileBase> tile;
    };

    Vec2i origin;
    std::vector<Key> legend;
    std::vector<std::string> rows;

    /// The tile a character stands for; nullptr for empty cells and unknown characters.
    std::shared_ptr<const TileBase> TileFor(char symbol) const;
    /// Calls fn(cell, tile) for every non-empty cell of the layout.
    template <class F> void ForEachCell(F&& fn) const {
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r) {
            const int y = origin.y + (height - 1 - r);
            for (int i = 0; i < static_cast<int>(rows[r].size()); ++i)
                if (auto tile = TileFor(rows[r][i])) fn(Vec2i{origin.x + i, y}, std::move(tile));
        }
    }
};

template <> struct FieldCodec<TileLayout> {
    static void Read(const Json& j, TileLayout& v, const FieldReader& r);
    static Json Write(const TileLayout& v, const FieldWriter& w);
};

} // namespace vx
