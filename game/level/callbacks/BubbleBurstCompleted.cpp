/*
 * Calls Burst when an animation state ends, if the animator's own object has a Bubble; otherwise
 * it does nothing.
 */
#include "game/level/callbacks/BubbleBurstCompleted.h"

#include "engine/world/Animator.h"
#include "game/level/effects/Bubble.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(BubbleBurstCompleted)

void BubbleBurstCompleted::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (Bubble* bubble = animator.Object().GetComponent<Bubble>()) bubble->Burst();
}

} // namespace vx
