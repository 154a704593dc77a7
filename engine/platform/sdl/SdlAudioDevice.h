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
class Engine;

class SdlAudioDevice : public AudioOutput {
public:
    static constexpr double AHEAD_SECONDS = 0.05;

    /// Opens the default device; nullptr and the reason when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& reason);
    ~SdlAudioDevice() override;

    int FramesWanted(double realSeconds) override;
    void Submit(const float* stereo, int frames) override;

private:
    explicit SdlAudioDevice(SDL_AudioDeviceID device) : device_(device) {}

    SDL_AudioDeviceID device_;
    bool started_ = false;
    bool lost_ = false;
    NullAudioOutput afterLoss_;
};

/// Installs the audio engine: with `useDevice`, playing through the sound device
/// when there is one (saying once on stderr that sound is off when there is
/// not); without, silently into a null output paced by the frame time.
AudioMixer& InstallSdlAudio(Engine& engine, bool useDevice = true);

} // namespace vx
