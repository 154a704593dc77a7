#pragma once
// A box of cells: minimum inclusive, maximum exclusive. An empty box has
// min == max (zero width or height).

#include <algorithm>

#include "engine/world/Vec2i.h"

namespace vx {

struct CellBounds {
    Vec2i min, max;

    constexpr int X() const { return min.x; }
    constexpr int Y() const { return min.y; }
    constexpr int XMax() const { return max.x; }
    constexpr int YMax() const { return max.y; }
    constexpr int Width() const { return max.x - min.x; }
    constexpr int Height() const { return max.y - min.y; }
    constexpr bool Empty() const { return Width() <= 0 || Height() <= 0; }
    constexpr bool Contains(Vec2i c) const {
        return c.x >= min.x && c.x < max.x && c.y >= min.y && c.y < max.y;
    }
    constexpr bool OnEdge(Vec2i c) const {
        return c.x == min.x || c.x == max.x - 1 || c.y == min.y || c.y == max.y - 1;
    }
    /// The smallest box holding this one and the cell.
    constexpr CellBounds Including(Vec2i c) const {
        if (Empty()) return {c, {c.x + 1, c.y + 1}};
        return {{std::min(min.x, c.x), std::min(min.y, c.y)},
                {std::max(max.x, c.x + 1), std::max(max.y, c.y + 1)}};
    }
    constexpr bool operator==(const CellBounds&) const = default;
};

} // namespace vx
