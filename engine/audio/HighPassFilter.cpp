/*
 * Filters interleaved stereo samples in place with a two-pole section whose coefficients derive
 * from the public cutoff and resonance. Process compares these settings with the pair last used,
 * recomputes on a difference, then runs both channels with the same coefficients but separate
 * delay values. Those values carry over between calls, so consecutive buffers join without a jump,
 * until ClearState zeroes them.
 */
#include "engine/audio/HighPassFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace vx {

VX_REGISTER_COMPONENT(HighPassFilter)

void HighPassFilter::Describe(TypeBuilder<HighPassFilter>& t) {
    t.Field("cutoffFrequency", &HighPassFilter::cutoffFrequency);
    t.Field("resonanceQ", &HighPassFilter::resonanceQ);
}

void HighPassFilter::ClearState() {
    for (auto& channel : state_)
        channel[0] = channel[1] = 0;
}

void HighPassFilter::UpdateCoefficients() {
    const float sr = static_cast<float>(AudioFormat::SAMPLE_RATE);
    float fc = std::isfinite(cutoffFrequency)
                   ? std::clamp(cutoffFrequency, 10.0f, std::min(22000.0f, sr * 0.49f))
                   : 5000.0f;
    float q = std::isfinite(resonanceQ) ? std::clamp(resonanceQ, 0.1f, 10.0f) : 1.0f;
    float w0 = 2.0f * 3.14159265f * fc / sr;
    float cosW = std::cos(w0), alpha = std::sin(w0) / (2.0f * q);
    float a0 = 1.0f + alpha;
    b0_ = (1.0f + cosW) / 2.0f / a0;
    b1_ = -(1.0f + cosW) / a0;
    b2_ = b0_;
    a1_ = -2.0f * cosW / a0;
    a2_ = (1.0f - alpha) / a0;
    // The raw settings are remembered, not the clamped ones: a cutoff of 5 Hz is used as 10 Hz,
    // yet compares equal on the next call and is not recomputed.
    usedCutoff_ = cutoffFrequency;
    usedQ_ = resonanceQ;
}

void HighPassFilter::Process(float* stereo, int frames) {
    if (usedCutoff_ != cutoffFrequency || usedQ_ != resonanceQ) UpdateCoefficients();
    for (int c = 0; c < 2; ++c) {
        float s1 = state_[c][0], s2 = state_[c][1];
        for (int i = 0; i < frames; ++i) {
            float& x = stereo[i * 2 + c];
            float y = b0_ * x + s1; // transposed direct form II
            s1 = b1_ * x - a1_ * y + s2;
            s2 = b2_ * x - a2_ * y;
            x = y;
        }
        state_[c][0] = s1, state_[c][1] = s2;
    }
}

} // namespace vx
