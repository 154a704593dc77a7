/*
 * Ties the explosion to the animation's timing: DoExplode runs at state exit, if an
 * ExplosiveBlueprint sits on the animator's object.
 */
#include "game/level/callbacks/ExplodeCompleted.h"

#include "engine/world/Animator.h"
#include "game/level/blueprints/ExplosiveBlueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(ExplodeCompleted)

void ExplodeCompleted::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (auto* blueprint = animator.Object().GetComponent<ExplosiveBlueprint>()) blueprint->DoExplode();
}

} // namespace vx
