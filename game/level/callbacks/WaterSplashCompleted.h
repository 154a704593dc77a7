#pragma once
// On the splash effect's state: leaving it removes the effect object.

#include "engine/world/StateCallback.h"

namespace vx {

class WaterSplashCompleted : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
