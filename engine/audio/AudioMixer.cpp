/*
 * Mixes the active sources into interleaved stereo block by block, runs the filters over the sum
 * in the order they were added, and bends the peaks below full scale. Sources and filters are held
 * through Ref handles, and Render drops the empty ones before it starts.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSource.h"

namespace vx {

namespace {
/// Linear up to 0.8, then bends smoothly towards ±1 so that loud moments do not crackle.
float Limit(float x) {
    // The bend starts with slope 1, so it joins the straight part without a kink. An input of 1.0
    // gives over = 1 and comes out as 0.9.
    float a = std::fabs(x);
    if (a <= 0.8f) return x;
    float over = (a - 0.8f) / 0.2f;
    float bent = 0.8f + 0.2f * over / (1.0f + over);
    return std::copysign(bent, x);
}
} // namespace

// A source listed twice would be mixed twice per block, so a repeated add does nothing.
void AudioMixer::AddSource(AudioSource* source) {
    for (const auto& s : sources_)
        if (s.Get() == source) return;
    sources_.emplace_back(source);
}

void AudioMixer::AddFilter(AudioFilter* filter) {
    for (const auto& f : filters_)
        if (f.Get() == filter) return;
    filters_.emplace_back(filter);
}

void AudioMixer::RemoveFilter(AudioFilter* filter) {
    std::erase_if(filters_, [filter](const Ref<AudioFilter>& f) { return !f || f.Get() == filter; });
}

void AudioMixer::Render(float* stereo, int frames) {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    std::erase_if(filters_, [](const Ref<AudioFilter>& f) { return !f; });
    for (int done = 0; done < frames; done += BLOCK_FRAMES)
        RenderBlock(stereo + static_cast<std::size_t>(done) * 2, std::min(BLOCK_FRAMES, frames - done));
    framesRendered_ += frames;
}

void AudioMixer::RenderBlock(float* stereo, int frames) {
    std::fill(stereo, stereo + static_cast<std::size_t>(frames) * 2, 0.0f);
    // Read once per block, so all sources in it share one volume and pause state.
    const float volume = listener_.Volume();
    const bool paused = listener_.Paused();
    // Indexing stays valid even if the list grows while a source is being mixed.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].Get(); s && s->IsActiveAndEnabled())
            s->MixInto(stereo, frames, volume, paused);
    for (std::size_t i = 0; i < filters_.size(); ++i)
        if (AudioFilter* f = filters_[i].Get()) f->Process(stereo, frames);
    for (int i = 0; i < frames * 2; ++i)
        stereo[i] = Limit(stereo[i]);
}

// Advances the sources just as Render does; 0.5 seconds give 22050 frames, a negative length none.
std::vector<float> AudioMixer::RenderSeconds(double seconds) {
    int frames = static_cast<int>(std::lround(std::max(0.0, seconds) * AudioFormat::SAMPLE_RATE));
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    Render(out.data(), frames);
    return out;
}

} // namespace vx
