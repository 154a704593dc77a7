#pragma once
// On the security blueprint's jump wind-up state: leaving it carries the jump out.

#include "engine/world/StateCallback.h"

namespace vx {

class JumpReady : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
