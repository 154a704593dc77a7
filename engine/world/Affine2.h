#pragma once
// A 2D affine map (rotation, scale, shear, translation): object space to world,
// world to screen, and their compositions.
//
//   | a c tx |   x
//   | b d ty | · y
//                1

#include "engine/core/Math.h"

namespace vx {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Only the linear part: for directions and sizes.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// The map whose origin and axes land on `origin`, `xAxis` and `yAxis`.
    static constexpr Affine2 FromAxes(Vec2 origin, Vec2 xAxis, Vec2 yAxis) {
        return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    }
};

} // namespace vx
