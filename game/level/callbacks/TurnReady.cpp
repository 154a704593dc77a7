/*
 * Turns whatever played the animation: a SecurityBlueprint gets DoTurn and its sprite is left
 * alone here, while any other object has its SpriteRenderer's flipX inverted, if it has one.
 */
#include "game/level/callbacks/TurnReady.h"

#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/SecurityBlueprint.h"

namespace vx {

VX_REGISTER_STATE_CALLBACK(TurnReady)

void TurnReady::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) const {
    SceneObject& object = animator.Object();
    if (auto* blueprint = object.GetComponent<SecurityBlueprint>())
        blueprint->DoTurn();
    else if (auto* sprite = object.GetComponent<SpriteRenderer>())
        sprite->flipX = !sprite->flipX;
}

} // namespace vx
