#pragma once
// A resonant high-pass filter on what the listener hears (two poles, 12 dB per
// octave below the cutoff). A high resonance Q adds a peak at the cutoff: at
// 2000 Hz and Q 10 the mix sounds thin and ringing, as through a small speaker.

#include "engine/audio/AudioFilter.h"

namespace vx {

class HighPassFilter : public AudioFilter {
    VX_COMPONENT(HighPassFilter, AudioFilter)
public:
    float cutoffFrequency = 5000.0f; // Hz, 10 … 22000
    float resonanceQ = 1.0f;         // 0.1 … 10

    void Process(float* stereo, int frames) override;
    void ClearState() override;

    static void Describe(TypeBuilder<HighPassFilter>& t);

private:
    void UpdateCoefficients();

    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float state_[2][2] = {};
    float usedCutoff_ = -1, usedQ_ = -1;
};

} // namespace vx
