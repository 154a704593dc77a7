/*
 * Makes the move between the two teleport animations by calling DoTeleport on the
 * Unstable4Blueprint beside the animator, if there is one.
 */
#include "game/level/callbacks/TeleportOutCompleted.h"

#include "engine/world/Animator.h"
#include "game/level/blueprints/Unstable4Blueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(TeleportOutCompleted)

void TeleportOutCompleted::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (auto* blueprint = animator.Object().GetComponent<Unstable4Blueprint>()) blueprint->DoTeleport();
}

} // namespace vx
