/*
 * Keeps a filter in the mixer's chain while it is enabled; without a mixer, disabling still clears
 * its state.
 */
#include "engine/audio/AudioFilter.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace vx {

VX_REGISTER_COMPONENT(AudioFilter)

void AudioFilter::OnEnable() {
    if (auto* mixer = GetEngine().Get<AudioMixer>()) mixer->AddFilter(this);
}

void AudioFilter::OnDisable() {
    if (auto* mixer = GetEngine().Get<AudioMixer>()) mixer->RemoveFilter(this);
    ClearState();
}

} // namespace vx
