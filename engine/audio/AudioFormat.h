#pragma once
// The one sample format of the audio engine: every clip is synthesised at the
// mixer's rate, and the mixer produces interleaved stereo floats. The device
// layer converts to whatever the hardware wants.

namespace vx {

struct AudioFormat {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
};

/// A level in millibels (hundredths of a decibel) as a linear gain.
float MillibelsToGain(float millibels);
/// A level in decibels as a linear gain.
float DecibelsToGain(float decibels);

} // namespace vx
