/*
 * Pulses a marker's opacity by turning unscaled time into an alpha value on every update.
 */
#include "game/story/panels/AlertIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace vx {

VX_REGISTER_COMPONENT(AlertIcon)

void AlertIcon::Describe(TypeBuilder<AlertIcon>& t) {
    t.Field("icon", &AlertIcon::icon);
}

void AlertIcon::Awake() {
    if (!icon) icon = GetComponent<Image>();
}

float AlertIcon::Pulse(double seconds) {
    constexpr double LENGTH = 0.7;
    const double phase = std::fmod(std::max(0.0, seconds), 2 * LENGTH);
    const double pingpong = phase <= LENGTH ? phase : 2 * LENGTH - phase;
    // The offset and clamp hold full opacity around the peak: 0 s gives 0.5, 0.35 s gives 0.8, and
    // about 0.55 s to 0.85 s gives 1.
    return static_cast<float>(std::clamp(pingpong + 0.45, 0.5, 1.0));
}

void AlertIcon::Update() {
    if (Image* image = icon.Get())
        image->SetColor({1, 1, 1, Pulse(GetEngine().GetTime().UnscaledTimeSinceStart())});
}

} // namespace vx
