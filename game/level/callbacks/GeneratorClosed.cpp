/*
 * Searches upwards from the animator's object for an Exit and calls its Closed; finding none is a
 * normal case.
 */
#include "game/level/callbacks/GeneratorClosed.h"

#include "engine/world/Animator.h"
#include "game/level/devices/Exit.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(GeneratorClosed)

void GeneratorClosed::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    if (Exit* exit = animator.Object().GetComponentInParent<Exit>(true)) exit->Closed();
}

} // namespace vx
