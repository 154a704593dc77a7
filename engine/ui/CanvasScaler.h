#pragma once
// Sets its canvas's scale factor from the screen size: a constant factor, or
// scaled with the screen against a reference resolution, matching the width
// (match 0), the height (match 1) or a blend of the two on a logarithmic scale.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEnumCodec.h"

namespace vx {

template <class T> class TypeBuilder;

class CanvasScaler : public Component {
    VX_COMPONENT(CanvasScaler, Component)
public:
    enum class ScaleMode { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };

    ScaleMode scaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    /// The factor in CONSTANT_PIXEL_SIZE mode.
    float scaleFactor = 1;
    Vec2 referenceResolution{1920, 1080};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;

    /// The scale factor for a screen of that size in pixels.
    float ScaleFor(Vec2 screen) const;

    static void Describe(TypeBuilder<CanvasScaler>& t);
};

template <> struct UiEnumNames<CanvasScaler::ScaleMode> {
    static constexpr const char* NAMES[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

} // namespace vx
