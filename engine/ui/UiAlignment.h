#pragma once
// The nine places of a child in its cell, or of text in its rectangle.

#include "engine/ui/UiEnumCodec.h"

namespace vx {

enum class UiAlignment {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT
};

template <> struct UiEnumNames<UiAlignment> {
    static constexpr const char* NAMES[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

/// 0, 0.5 or 1: the share of free space left of (axis 0) or above (axis 1) the content.
inline float AlignmentOnAxis(UiAlignment alignment, int axis) {
    int i = static_cast<int>(alignment);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

} // namespace vx
