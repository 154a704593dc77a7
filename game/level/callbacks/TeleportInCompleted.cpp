/*
 * Closes the teleport sequence by calling EndTeleport on the Unstable4Blueprint beside the
 * animator, after TeleportOutCompleted has called DoTeleport; without one, nothing happens.
 */
#include "game/level/callbacks/TeleportInCompleted.h"

#include "engine/world/Animator.h"
#include "game/level/blueprints/Unstable4Blueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(TeleportInCompleted)

void TeleportInCompleted::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (auto* blueprint = animator.Object().GetComponent<Unstable4Blueprint>()) blueprint->EndTeleport();
}

} // namespace vx
