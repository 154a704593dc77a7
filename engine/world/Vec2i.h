#pragma once
// A pair of whole numbers: a cell of a tile map (x to the right, y upwards).

#include <cstddef>
#include <functional>

namespace vx {

struct Vec2i {
    int x = 0, y = 0;
    constexpr Vec2i() = default;
    constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2i&) const = default;
};

} // namespace vx

template <> struct std::hash<vx::Vec2i> {
    std::size_t operator()(const vx::Vec2i& v) const noexcept {
        return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
