#pragma once
// On the bridge blueprint's bridge-building state: leaving it lays the bridge.

#include "engine/world/StateCallback.h"

namespace vx {

class BridgeCompleted : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
