#pragma once
// On the fade state of the explosive blueprint and of the effects left where
// something broke: it ends the blueprint, or removes an effect object that has none.

#include "engine/world/StateCallback.h"

namespace vx {

class ExplodeFadeCompleted : public StateCallback {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) const override;
};

} // namespace vx
