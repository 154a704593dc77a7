#pragma once
// The direction vocabulary of the level: "UP", "DOWN", "LEFT", "RIGHT" and
// "NONE", compared by value, and lists of directions that name a cell relative
// to an object's own cell (empty list: the own cell; "NONE" and any other string
// are steps of length zero).
//
// A DirectionList is built in place by the caller, as in CheckSolid({UP, facing}),
// and is only read during the call: it views strings that outlive the call
// expression. It holds four steps without allocating; longer lists spill over.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Vec2i.h"

namespace vx {

inline const std::string UP = "UP";
inline const std::string DOWN = "DOWN";
inline const std::string LEFT = "LEFT";
inline const std::string RIGHT = "RIGHT";
inline const std::string NONE = "NONE";

/// One step of a direction in whole cells: (0, 1) for "UP", (0, 0) for anything else.
Vec2i DirectionStep(std::string_view direction);

/// "UP" → "RIGHT" → "DOWN" → "LEFT" → "UP"; anything else gives "NONE".
const std::string& RotateCW(std::string_view direction);
/// "UP" → "LEFT" → "DOWN" → "RIGHT" → "UP"; anything else gives "NONE".
const std::string& RotateCCW(std::string_view direction);
/// The opposite direction; anything else gives "NONE".
const std::string& Flip(std::string_view direction);
/// RotateCW when `clockwise`, else RotateCCW.
const std::string& Rotate(std::string_view direction, bool clockwise);

class DirectionList {
public:
    DirectionList() = default;
    DirectionList(std::initializer_list<std::string_view> steps);
    DirectionList(const std::vector<std::string>& steps);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const { return i < INLINE ? inline_[i] : spill_[i - INLINE]; }
    /// The whole-cell offset reached by taking every step in turn.
    Vec2i Offset() const;

private:
    static constexpr std::size_t INLINE = 4;
    void Push(std::string_view step);

    std::array<std::string_view, INLINE> inline_{};
    std::vector<std::string_view> spill_;
    std::size_t count_ = 0;
};

} // namespace vx
