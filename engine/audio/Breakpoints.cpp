/*
 * Evaluates curves given as points in time and converts levels in decibels or millibels to gain
 * factors.
 */
#include "engine/audio/Breakpoints.h"

#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace vx {

// A millibel is a hundredth of a decibel: -2000 gives 0.1.
float MillibelsToGain(float millibels) {
    return std::pow(10.0f, millibels / 2000.0f);
}
float DecibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

void Breakpoints::Scale(float factor) {
    for (auto& p : points_)
        p.second *= factor;
}

float Breakpoints::At(float seconds, bool exponential) const {
    if (points_.empty()) return 0.0f;
    if (seconds <= points_.front().first) return points_.front().second;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (seconds > t1) continue;
        const auto& [t0, v0] = points_[i - 1];
        float span = t1 - t0;
        float f = span > 0 ? (seconds - t0) / span : 1.0f;
        // Halfway from 220 to 880 this gives 440, where the straight line gives 550. A ratio needs
        // both ends above 0, so other pairs fall through to the line.
        if (exponential && v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, f);
        return v0 + (v1 - v0) * f;
    }
    return points_.back().second;
}

} // namespace vx
