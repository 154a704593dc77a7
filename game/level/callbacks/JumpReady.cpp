/*
 * Runs DoJump at the end of an animation state, if the animator's own object has a
 * SecurityBlueprint; otherwise nothing.
 */
#include "game/level/callbacks/JumpReady.h"

#include "engine/world/Animator.h"
#include "game/level/blueprints/SecurityBlueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(JumpReady)

void JumpReady::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (auto* blueprint = animator.Object().GetComponent<SecurityBlueprint>()) blueprint->DoJump();
}

} // namespace vx
