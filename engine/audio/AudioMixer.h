#pragma once
// The mix, an engine service that lives on the main thread: it adds up every
// audio source, runs the result through the listener's filters (in the order
// they were enabled) and limits it gently to ±1. The mix is deterministic: the
// same sources and calls give the same samples, however the rendering is cut
// into pieces. The audio output is fed from it once per frame (AudioSystem);
// tests render it directly.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Ref.h"

namespace vx {

class AudioSource;
class AudioFilter;

class AudioMixer {
public:
    static constexpr int BLOCK_FRAMES = 256;

    explicit AudioMixer(AudioListener& listener) : listener_(listener) {}

    AudioListener& Listener() { return listener_; }

    void AddSource(AudioSource* source);
    void AddFilter(AudioFilter* filter);
    void RemoveFilter(AudioFilter* filter);
    std::size_t FilterCount() const { return filters_.size(); }

    /// Renders the next `frames` frames of interleaved stereo into `stereo`,
    /// advancing every source.
    void Render(float* stereo, int frames);
    /// The next `seconds` of the mix.
    std::vector<float> RenderSeconds(double seconds);
    std::int64_t FramesRendered() const { return framesRendered_; }

private:
    void RenderBlock(float* stereo, int frames);

    AudioListener& listener_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioFilter>> filters_;
    std::int64_t framesRendered_ = 0;
};

} // namespace vx
