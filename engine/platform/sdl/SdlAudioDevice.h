#pragma once
// Real sound output through SDL's audio device: 44.1 kHz stereo floats (SDL
// converts to whatever the hardware wants). The main thread renders the mix
// once per frame and hands the finished samples to SDL's audio queue, which SDL
// guards itself; the device thread only ever reads that queue, never game state.
// About 50 ms of sound are kept queued ahead.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace vx {

class AudioMixer;
class Diagnostics;
class Engine;

class SdlAudioDevice : public AudioOutput {
public:
    static constexpr double AHEAD_SECONDS = 0.05;

    /// Opens the default device; nullptr and the reason when there is none. The loss
    /// of the device later is a notice on `log`.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& reason, const Diagnostics& log);
    ~SdlAudioDevice() override;

    int FramesWanted(double realSeconds) override;
    void Submit(const float* stereo, int frames) override;

private:
    SdlAudioDevice(SDL_AudioDeviceID device, const Diagnostics& log) : device_(device), log_(log) {}

    SDL_AudioDeviceID device_;
    const Diagnostics& log_;
    bool started_ = false;
    bool lost_ = false;
    NullAudioOutput afterLoss_;
};

/// Installs the audio engine: with `useDevice`, playing through the sound device
/// when there is one (saying once on stderr that sound is off when there is
/// not); without, silently into a null output paced by the frame time.
AudioMixer& InstallSdlAudio(Engine& engine, bool useDevice = true);

} // namespace vx
