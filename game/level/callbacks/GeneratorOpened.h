#pragma once
// On the opened state of the generator door and of exit doors. Under a
// generator, leaving the state releases the waiting blueprint; under an exit it
// closes the exit behind its blueprint.

#include "engine/world/StateCallback.h"

namespace vx {

class GeneratorOpened : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
