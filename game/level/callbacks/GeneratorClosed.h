#pragma once
// On the closed state of the same doors. Under an exit, leaving the state
// completes the exit; under the generator's own door it does nothing.

#include "engine/world/StateCallback.h"

namespace vx {

class GeneratorClosed : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
