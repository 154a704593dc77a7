#pragma once
// On the bubble's burst state: leaving it removes the bubble.

#include "engine/world/StateCallback.h"

namespace vx {

class BubbleBurstCompleted : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
