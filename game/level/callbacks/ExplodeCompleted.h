#pragma once
// On the explosive blueprint's ticking state: leaving it sets the explosion off.

#include "engine/world/StateCallback.h"

namespace vx {

class ExplodeCompleted : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
