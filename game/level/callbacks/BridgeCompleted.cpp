/*
 * Calls DoBridge when an animation state ends, provided the animator's own object carries a
 * BridgeBlueprint; on other objects it does nothing.
 */
#include "game/level/callbacks/BridgeCompleted.h"

#include "engine/world/Animator.h"
#include "game/level/blueprints/BridgeBlueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(BridgeCompleted)

void BridgeCompleted::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (auto* blueprint = animator.Object().GetComponent<BridgeBlueprint>()) blueprint->DoBridge();
}

} // namespace vx
