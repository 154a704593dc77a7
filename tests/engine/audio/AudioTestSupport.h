#pragma once
// Clips and measurements shared by the audio tests: clips whose samples reveal
// where they are being played from, tones, and levels of rendered stretches.

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/headless/HeadlessDriver.h"

namespace vx::test {

constexpr int RATE = AudioFormat::SAMPLE_RATE;

inline int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * RATE));
}

/// Every sample `value`.
inline AudioClipRef ConstantClip(float value, double seconds, bool loopable = false) {
    return AudioClip::FromSamples(
        "test/constant", std::vector<float>(static_cast<std::size_t>(Frames(seconds)) * 2, value), loopable);
}

/// A rising ramp from 0 to 0.5: the sample tells the play position.
inline AudioClipRef RampClip(double seconds) {
    std::vector<float> s(static_cast<std::size_t>(Frames(seconds)) * 2);
    for (std::size_t f = 0; f < s.size() / 2; ++f)
        s[f * 2] = s[f * 2 + 1] = 0.5f * static_cast<float>(f) / (s.size() / 2);
    return AudioClip::FromSamples("test/ramp", s);
}

/// The frame of a ramp clip that produced `sample`.
inline double RampFrame(float sample, double seconds) {
    return sample / 0.5 * Frames(seconds);
}

inline std::vector<float> Tone(double hz, double seconds, float amplitude) {
    std::vector<float> s(static_cast<std::size_t>(Frames(seconds)) * 2);
    for (std::size_t f = 0; f < s.size() / 2; ++f)
        s[f * 2] = s[f * 2 + 1] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * f / RATE));
    return s;
}

/// Root-mean-square level of the left channel over [fromSeconds, toSeconds).
inline double Rms(const std::vector<float>& stereo, double fromSeconds, double toSeconds) {
    std::size_t a = static_cast<std::size_t>(Frames(fromSeconds)),
                b = static_cast<std::size_t>(Frames(toSeconds));
    b = std::min(b, stereo.size() / 2);
    double sum = 0;
    for (std::size_t f = a; f < b; ++f)
        sum += stereo[f * 2] * stereo[f * 2];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

inline double Db(double ratio) {
    return 20 * std::log10(std::max(ratio, 1e-12));
}

/// An engine whose mix is rendered by the test (no output of its own).
struct AudioFixture {
    HeadlessDriver driver{{}};
    AudioMixer& mixer = InstallAudio(driver.GetEngine(), nullptr);
    AudioListener& listener = mixer.Listener();

    AudioSource* NewSource(const char* name = "source") {
        return driver.GetWorld().CreateObject(name)->AddComponent<AudioSource>();
    }
    float SampleAfter(double seconds) {
        auto out = mixer.RenderSeconds(seconds);
        return out.empty() ? 0.0f : out[out.size() - 2];
    }
};

} // namespace vx::test
