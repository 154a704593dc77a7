#pragma once
// On a turn animation: leaving it turns the security blueprint round; on an
// object without one it flips the sprite's horizontal mirroring.

#include "engine/world/StateCallback.h"

namespace vx {

class TurnReady : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
