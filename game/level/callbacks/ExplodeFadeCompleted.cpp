/*
 * Ends a faded object in one of two ways: an ExplosiveBlueprint gets DoExplodeFade and handles its
 * own end, while an object without one is removed from the world here.
 */
#include "game/level/callbacks/ExplodeFadeCompleted.h"

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "game/level/blueprints/ExplosiveBlueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(ExplodeFadeCompleted)

void ExplodeFadeCompleted::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    SceneObject& object = animator.Object();
    if (auto* blueprint = object.GetComponent<ExplosiveBlueprint>())
        blueprint->DoExplodeFade();
    else
        animator.GetEngine().GetWorld().Remove(&object);
}

} // namespace vx
