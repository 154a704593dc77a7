#pragma once
// The signal path of the reverb: a pre-delay line feeding a handful of early
// reflections and, a little later, eight damped feedback combs per side and a
// chain of all-pass diffusers. The wet input is shaped first by the room's low-
// and high-frequency levels. Comb feedback follows from the decay time (60 dB
// in decayTime seconds) and their damping from decayHFRatio at hfReference.

#include <vector>

#include "engine/audio/ReverbPreset.h"

namespace vx {

class ReverbProcessor {
public:
    ReverbProcessor();
    void Configure(const ReverbSettings& settings);
    void Process(float* stereo, int frames);
    void Clear();

private:
    static constexpr int COMBS = 8, ALLPASSES = 4, TAPS = 6;
    struct Comb {
        std::vector<float> line;
        int length = 1, pos = 0;
        float feedback = 0, damp = 0, store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        int length = 1, pos = 0;
    };
    float ReadDelayed(int framesAgo) const;

    std::vector<float> delay_; // mono wet input
    int delayPos_ = 0;
    int earlyFrames_ = 0, lateFrames_ = 0;
    int tapFrames_[TAPS] = {};
    Comb combs_[2][COMBS];
    Allpass allpasses_[2][ALLPASSES];
    float allpassGain_ = 0.5f;
    float dryGain_ = 1, earlyGain_ = 0, lateGain_ = 0;
    float lfGain_ = 1, hfGain_ = 1, lfCoef_ = 0, hfCoef_ = 0, lfState_ = 0, hfState_ = 0;
};

} // namespace vx
