/*
 * Runs DoLaunch once an animation state is left, provided a SecurityBlueprint sits on the same
 * object as the animator.
 */
#include "game/level/callbacks/LaunchReady.h"

#include "engine/world/Animator.h"
#include "game/level/blueprints/SecurityBlueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(LaunchReady)

void LaunchReady::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (auto* blueprint = animator.Object().GetComponent<SecurityBlueprint>()) blueprint->DoLaunch();
}

} // namespace vx
