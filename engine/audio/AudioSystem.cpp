/*
 * Moves the mix to the output once per drawn frame and sets up the audio services. Draw asks the
 * output for a frame count, renders that many frames into a reused buffer and submits them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace vx {

AudioSystem::AudioSystem(AudioMixer& mixer, std::unique_ptr<AudioOutput> output)
    : mixer_(mixer), output_(std::move(output)) {}

void AudioSystem::Draw(Engine& engine) {
    const int limit = static_cast<int>(MAX_SECONDS_PER_FRAME * AudioFormat::SAMPLE_RATE);
    // The clamp turns a negative request into 0 and a long one into at most a quarter of a second.
    int frames = std::clamp(output_->FramesWanted(engine.GetTime().UnscaledDeltaTime()), 0, limit);
    if (frames == 0) return;
    buffer_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.Render(buffer_.data(), frames);
    output_->Submit(buffer_.data(), frames);
}

AudioMixer& InstallAudio(Engine& engine) {
    return InstallAudio(engine, std::make_unique<NullAudioOutput>());
}

AudioMixer& InstallAudio(Engine& engine, std::unique_ptr<AudioOutput> output) {
    // On a repeated call the output passed in is destroyed unused.
    if (AudioMixer* existing = engine.Get<AudioMixer>()) return *existing;
    AudioListener* listener = engine.Provide(std::make_unique<AudioListener>());
    AudioMixer* mixer = engine.Provide(std::make_unique<AudioMixer>(*listener));
    if (output) engine.AddSystem(std::make_unique<AudioSystem>(*mixer, std::move(output)));
    return *mixer;
}

} // namespace vx
