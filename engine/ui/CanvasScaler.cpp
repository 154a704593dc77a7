/*
 * Computes a canvas's scale factor from the screen size by blending the width and height ratios as
 * logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"

namespace vx {

VX_REGISTER_COMPONENT(CanvasScaler)

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("scaleMode", &CanvasScaler::scaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor;
    // A missing screen or reference size gives no sensible ratio; keep 1.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Logarithms let opposite ratios cancel: 3840 x 540 against 1920 x 1080 gives 1 and -1, so
    // match 0.5 yields 2^0 = 1, where averaging 2 and 0.5 would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace vx
