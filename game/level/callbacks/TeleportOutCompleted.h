#pragma once
// On the fourth unstable blueprint's teleport-out state: leaving it makes the jump.

#include "engine/world/StateCallback.h"

namespace vx {

class TeleportOutCompleted : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
