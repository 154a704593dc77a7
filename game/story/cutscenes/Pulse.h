#pragma once
// Small helpers of the cutscenes' frame-by-frame fades and pulses.

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace vx {

/// Rises from 0 to `length` and falls back, a period of 2 × length; any t, negative too.
inline float PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float period = 2 * length;
    float x = std::fmod(t, period);
    if (x < 0) x += period;
    return length - std::fabs(x - length);
}

/// The red pulse of the cutscenes' glows: from alpha -0.25 up to 0.775 and
/// back, one pulse every 1.025 s (2 × GLOW_HALF_PULSE).
constexpr float GLOW_HALF_PULSE = 0.5125f;
inline float GlowAlpha(float t) {
    return 2 * PingPong(t, GLOW_HALF_PULSE) - 0.25f;
}

/// Tells the frame on which a glow lights up: its alpha rises above 0 after
/// having been at or below it (one glow sound per pulse).
class GlowEdge {
public:
    bool Rises(float alpha) {
        const bool rises = alpha > 0 && !lit_;
        lit_ = alpha > 0;
        return rises;
    }

private:
    bool lit_ = false;
};

/// Shows or hides the object of a graphic held by reference; nothing when it is gone.
template <class G> void ShowGraphic(const Ref<G>& graphic, bool shown) {
    if (G* g = graphic.Get()) g->Object().SetActive(shown);
}

inline float AlphaOf(const Graphic* graphic) {
    return graphic ? graphic->GetColor().a : 0;
}

} // namespace vx
