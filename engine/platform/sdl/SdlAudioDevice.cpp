/*
 * Plays mixed sound through SDL's audio queue, without an audio callback. FramesWanted tells how
 * many frames the queue is short of, and Submit queues what it is given. If no device can be
 * opened, InstallSdlAudio installs the audio without one. If a playing device goes away,
 * FramesWanted notices it, and from then on Submit drops its samples.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace vx {

namespace {
constexpr int BYTES_PER_FRAME = static_cast<int>(sizeof(float)) * AudioFormat::CHANNELS;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& reason, const Diagnostics& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioFormat::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::CHANNELS;
    want.samples = 512;
    want.callback = nullptr; // queued: the main thread pushes finished samples
    SDL_AudioSpec have{};
    // The last argument allows no changes to the format, so SDL converts where the hardware
    // differs and samples can be queued exactly as described in want.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, log));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted(double realSeconds) {
    // Only a device that has already started playing counts as lost, and the flag is never reset,
    // so the notice is logged once.
    if (!lost_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED && started_) {
        lost_ = true;
        log_.Notice("the sound device went away; sound is off");
    }
    if (lost_) return afterLoss_.FramesWanted(realSeconds);
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / BYTES_PER_FRAME;
    // Enough to last until the next frame, and a little more.
    double ahead = AHEAD_SECONDS + std::clamp(realSeconds, 0.0, 0.1) * 1.5;
    // A frame of 0.02 seconds adds 0.03 to AHEAD_SECONDS; one of 0.5 is capped at 0.1 and adds
    // 0.15, so a long stall does not build up a long queue.
    int target = static_cast<int>(ahead * AudioFormat::SAMPLE_RATE);
    return std::max(0, target - queued);
}

void SdlAudioDevice::Submit(const float* stereo, int frames) {
    if (lost_ || frames <= 0) return;
    if (SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * BYTES_PER_FRAME) != 0) return;
    if (!started_) {
        // SDL opens a device paused, so playback begins only once the first samples are in the
        // queue.
        SDL_PauseAudioDevice(device_, 0);
        started_ = true;
    }
}

AudioMixer& InstallSdlAudio(Engine& engine, bool useDevice) {
    // A repeated call returns the mixer already installed, whatever useDevice says.
    if (AudioMixer* installed = engine.Get<AudioMixer>()) return *installed;
    if (!useDevice) return InstallAudio(engine);
    std::string reason;
    auto device = SdlAudioDevice::Open(reason, engine.Log());
    if (!device) {
        engine.Log().Notice("no sound device (" + reason + "); sound is off");
        return InstallAudio(engine);
    }
    return InstallAudio(engine, std::move(device));
}

} // namespace vx
