/*
 * Hands the end of an animation state to DoBlast of the SecurityBlueprint on the animator's
 * object; without one, nothing happens.
 */
#include "game/level/callbacks/BlastReady.h"

#include "engine/world/Animator.h"
#include "game/level/blueprints/SecurityBlueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(BlastReady)

void BlastReady::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (auto* blueprint = animator.Object().GetComponent<SecurityBlueprint>()) blueprint->DoBlast();
}

} // namespace vx
