#pragma once
// Geometry of the UI: axis-aligned rectangles in a rect transform's own space
// and the 2D affine maps that carry those spaces to screen pixels.

#include <cmath>

#include "engine/core/Math.h"

namespace vx {

/// A rectangle given by its lower-left corner and its size (y up).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float SizeOn(int axis) const { return axis == 0 ? width : height; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

/// p' = (a·x + c·y + tx, b·x + d·y + ty).
struct UiAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static UiAffine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UiAffine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static UiAffine Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `o`: (this * o)(p) = this(o(p)).
    UiAffine operator*(const UiAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    /// The inverse map. A degenerate map (a zero scale) has none: callers check Determinant first.
    UiAffine Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace vx
