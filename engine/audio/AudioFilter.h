#pragma once
// The base of the filters that act on everything the listener hears (the
// reverb and the high-pass filter on the main camera). An enabled filter
// processes the whole mix; disabling it takes it out and forgets its state, so
// that enabling it again starts without an old tail.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class AudioFilter : public Component {
    VX_COMPONENT(AudioFilter, Component)
public:
    /// Filters `frames` frames of interleaved stereo in place (main thread, from the mixer).
    virtual void Process(float* stereo, int frames) = 0;
    /// Forgets delay lines and filter memories.
    virtual void ClearState() = 0;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vx
