#pragma once
// Which frame of a clip shows after a given amount of play, shared by animators
// and animated tiles. Safe for any input: negative, huge or not-a-number play
// times give a frame inside the clip.

#include <cmath>
#include <cstddef>

namespace vx {

/// The frame of a clip of `count` frames once `framesPlayed` frames' worth of
/// time has passed: wrapping round when `loop`, else holding the last frame.
inline std::size_t ClipFrame(double framesPlayed, std::size_t count, bool loop) {
    if (count == 0 || !std::isfinite(framesPlayed)) return 0;
    const double whole = std::floor(framesPlayed), n = static_cast<double>(count);
    if (loop) {
        double m = std::fmod(whole, n);
        if (m < 0) m += n;
        return m < n ? static_cast<std::size_t>(m) : 0;
    }
    if (whole <= 0) return 0;
    return whole >= n - 1 ? count - 1 : static_cast<std::size_t>(whole);
}

} // namespace vx
