#pragma once
// Renders synthesiser layers into a stereo scratch buffer (interleaved floats at
// the mixer's rate). Envelopes, pitch and filter settings are evaluated at a
// control rate of one value per 32 samples and interpolated, which keeps a
// whole sound set fast enough to synthesise at start-up.

#include <vector>

#include "engine/audio/SynthLayer.h"

namespace vx {

struct StereoBuffer {
    std::vector<float> samples; // L, R, L, R …
    float scale = 1.0f;         // the level at which the samples are meant to be heard
    int Frames() const { return static_cast<int>(samples.size() / 2); }
    void Resize(int frames) { samples.assign(static_cast<std::size_t>(frames) * 2, 0.0f); }
};

class LayerRenderer {
public:
    static constexpr int CONTROL_BLOCK = 32;

    /// Adds the layer (every repeat of it) into `out`; the layer's length must be
    /// positive. Whatever would fall past the end of `out` is left out.
    static void Render(const SynthLayer& layer, StereoBuffer& out);

    /// The level envelope of a layer at `t` seconds into it.
    static float Level(const SynthLayer& layer, float t);

private:
    static void RenderOnce(const SynthLayer& layer, int firstFrame, StereoBuffer& out);
};

} // namespace vx
