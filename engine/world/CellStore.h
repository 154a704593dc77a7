#pragma once
// A dense table of values over a box of cells that grows as cells outside it
// are written: reading any cell is one bounds check and one index. Cells never
// written hold a default-constructed value. The box never spans more than
// MAX_SPAN cells in either direction, so a stray far-away cell cannot exhaust
// memory.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/world/CellBounds.h"

namespace vx {

template <class T> class CellStore {
public:
    static constexpr int MAX_SPAN = 4096;
    /// Cells beyond this distance from (0, 0) are never stored (the arithmetic stays in range).
    static constexpr int MAX_COORDINATE = 1 << 28;

    /// The value at `cell`, or nullptr outside the stored box.
    const T* Find(Vec2i cell) const {
        if (!box_.Contains(cell)) return nullptr;
        return &values_[Index(cell)];
    }
    T* Find(Vec2i cell) { return const_cast<T*>(static_cast<const CellStore&>(*this).Find(cell)); }

    /// The value at `cell`, growing the stored box to reach it; nullptr when the
    /// box would grow past MAX_SPAN.
    T* Reach(Vec2i cell) {
        if (!box_.Contains(cell)) {
            if (std::abs(cell.x) > MAX_COORDINATE || std::abs(cell.y) > MAX_COORDINATE) return nullptr;
            CellBounds needed = box_.Including(cell);
            if (needed.Width() > MAX_SPAN || needed.Height() > MAX_SPAN) return nullptr;
            Grow(cell);
        }
        return &values_[Index(cell)];
    }

    const CellBounds& Box() const { return box_; }
    void Clear() {
        values_.clear();
        box_ = {};
    }

    /// Calls fn(cell, value) for every stored cell, row by row from the bottom.
    template <class F> void ForEach(F&& fn) const { ForEach(box_, fn); }
    /// The same for the stored cells inside `area`.
    template <class F> void ForEach(const CellBounds& area, F&& fn) const {
        const int x0 = std::max(area.min.x, box_.min.x), x1 = std::min(area.max.x, box_.max.x);
        const int y0 = std::max(area.min.y, box_.min.y), y1 = std::min(area.max.y, box_.max.y);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                fn(Vec2i{x, y}, values_[Index({x, y})]);
    }

private:
    std::size_t Index(Vec2i c) const {
        return static_cast<std::size_t>(c.y - box_.min.y) * static_cast<std::size_t>(box_.Width()) +
               static_cast<std::size_t>(c.x - box_.min.x);
    }

    // Grows with a margin of half the current size on the side that is short, so
    // a map painted cell by cell is copied only a logarithmic number of times.
    void Grow(Vec2i cell) {
        CellBounds next = box_.Including(cell);
        if (!box_.Empty()) {
            int mx = std::max(4, box_.Width() / 2), my = std::max(4, box_.Height() / 2);
            if (cell.x < box_.min.x) next.min.x -= mx;
            if (cell.x >= box_.max.x) next.max.x += mx;
            if (cell.y < box_.min.y) next.min.y -= my;
            if (cell.y >= box_.max.y) next.max.y += my;
            // The margin never takes the box past the limit (the cell itself fits).
            if (next.Width() > MAX_SPAN) {
                if (cell.x < box_.min.x)
                    next.min.x = next.max.x - MAX_SPAN;
                else
                    next.max.x = next.min.x + MAX_SPAN;
            }
            if (next.Height() > MAX_SPAN) {
                if (cell.y < box_.min.y)
                    next.min.y = next.max.y - MAX_SPAN;
                else
                    next.max.y = next.min.y + MAX_SPAN;
            }
        }
        std::vector<T> grown(static_cast<std::size_t>(next.Width()) *
                             static_cast<std::size_t>(next.Height()));
        CellBounds old = box_;
        for (int y = old.min.y; y < old.max.y; ++y)
            for (int x = old.min.x; x < old.max.x; ++x) {
                std::size_t to = static_cast<std::size_t>(y - next.min.y) * next.Width() + (x - next.min.x);
                grown[to] = std::move(values_[Index({x, y})]);
            }
        values_ = std::move(grown);
        box_ = next;
    }

    CellBounds box_;
    std::vector<T> values_;
};

} // namespace vx
