/*
 * Shares one door animation between two devices: it searches upwards for a Generator first and
 * tries an Exit only when there is none, so a single device answers each state exit.
 */
#include "game/level/callbacks/GeneratorOpened.h"

#include "engine/world/Animator.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(GeneratorOpened)

void GeneratorOpened::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    SceneObject& object = animator.Object();
    if (Generator* generator = object.GetComponentInParent<Generator>(true))
        generator->SpawnBlueprint();
    else if (Exit* exit = object.GetComponentInParent<Exit>(true))
        exit->Close();
}

} // namespace vx
