#pragma once
// Joins the audio engine to the frame loop: at the end of every frame, after
// the game has made its changes, it renders as much of the mix as the output
// wants and hands it over.
//
// InstallAudio provides the services AudioListener and AudioMixer (found with
// Engine::Get) and adds the system. Audio sources created before the mixer
// exists join it when they first play.

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineSystem.h"

namespace vx {

class AudioMixer;
class Engine;

class AudioSystem : public EngineSystem {
public:
    /// At most this much of the mix per frame, however long the frame took.
    static constexpr double MAX_SECONDS_PER_FRAME = 0.25;

    AudioSystem(AudioMixer& mixer, std::unique_ptr<AudioOutput> output);
    void Draw(Engine& engine) override;
    AudioOutput* Output() const { return output_.get(); }

private:
    AudioMixer& mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<float> buffer_;
};

/// Installs the audio engine with an output that is paced by the frame time and
/// plays nowhere (tests, headless runs).
AudioMixer& InstallAudio(Engine& engine);
/// Installs the audio engine with the given output; with none, nothing renders
/// by itself and the caller renders the mix (offline rendering in tests).
/// A second call returns the mixer that is already installed.
AudioMixer& InstallAudio(Engine& engine, std::unique_ptr<AudioOutput> output);

} // namespace vx
