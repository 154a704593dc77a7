#pragma once
// On the fourth unstable blueprint's teleport-in state: leaving it makes the blueprint ready again.

#include "engine/world/StateCallback.h"

namespace vx {

class TeleportInCompleted : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
