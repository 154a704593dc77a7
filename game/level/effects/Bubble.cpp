/*
 * Each frame, an idle bubble climbs one cell or, without water above, starts its burst.
 */
#include "game/level/effects/Bubble.h"

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"

namespace vx {

VX_REGISTER_COMPONENT(Bubble)

void Bubble::Awake() {
    GridMover::Awake();
    stateMachine = GetComponent<Animator>();
}

void Bubble::Update() {
    if (!ready || moving) return;
    if (CheckWaterTile({UP})) {
        Move(UP);
        return;
    }
    // Cleared first, so later frames neither move the bubble nor trigger again.
    ready = false;
    if (stateMachine) stateMachine->SetTrigger("burst");
}

void Bubble::Burst() {
    GetEngine().GetWorld().Remove(&Object());
}

} // namespace vx
