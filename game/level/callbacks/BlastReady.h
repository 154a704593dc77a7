#pragma once
// On the security blueprint's blast wind-up state: leaving it carries the blast out.

#include "engine/world/StateCallback.h"

namespace vx {

class BlastReady : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
