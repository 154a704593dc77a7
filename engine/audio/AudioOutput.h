#pragma once
// Where the mix goes: a sound device, or nowhere. The audio system asks the
// output once per frame how many frames it wants and hands them over; an
// output that talks to a device thread must only pass finished samples across
// (through a queue or ring it guards itself).

#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace vx {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Frames of the mix wanted now, after a frame of `realSeconds`.
    virtual int FramesWanted(double realSeconds) = 0;
    /// Takes `frames` frames of interleaved stereo floats.
    virtual void Submit(const float* stereo, int frames) = 0;
};

/// No device: the mix is made and dropped at the pace of real time, so that
/// sources still advance, finish and report their positions.
class NullAudioOutput : public AudioOutput {
public:
    int FramesWanted(double realSeconds) override {
        owed_ +=
            (std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0.0) * AudioFormat::SAMPLE_RATE;
        int frames = static_cast<int>(owed_);
        owed_ -= frames;
        return frames;
    }
    void Submit(const float*, int) override {}

private:
    double owed_ = 0;
};

} // namespace vx
