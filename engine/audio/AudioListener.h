#pragma once
// The global listener, an engine service: one pause switch and one volume for
// everything that plays. Sources that ignore the listener's pause keep playing
// while it is paused; the others fall silent and keep their places. Sources
// that ignore the listener's volume play at their own volume only.

#include <algorithm>
#include <cmath>

namespace vx {

class AudioListener {
public:
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    /// 0 … 1.
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

private:
    bool paused_ = false;
    float volume_ = 1.0f;
};

} // namespace vx
