/*
 * Removes the animator's whole object from the world when the state ends, with no check for what
 * else it carries.
 */
#include "game/level/callbacks/WaterSplashCompleted.h"

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(WaterSplashCompleted)

void WaterSplashCompleted::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    animator.GetEngine().GetWorld().Remove(&animator.Object());
}

} // namespace vx
