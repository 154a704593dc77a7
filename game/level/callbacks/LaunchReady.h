#pragma once
// On the security blueprint's launch wind-up state: leaving it carries the launch out.

#include "engine/world/StateCallback.h"

namespace vx {

class LaunchReady : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
