/*
 * Walks a blueprint against the belt below by turning it to face the opposite way and then moving
 * it along facing; it also refuses steps and mirrors the sprite in its own way.
 */
#include "game/level/blueprints/Unstable2Blueprint.h"

#include "engine/world/SpriteRenderer.h"

namespace vx {

VX_REGISTER_COMPONENT(Unstable2Blueprint)

void Unstable2Blueprint::Describe(TypeBuilder<Unstable2Blueprint>& t) {
    t.Field("againstConveyorSpeed", &Unstable2Blueprint::againstConveyorSpeed);
}

bool Unstable2Blueprint::CheckStartStep(const std::string&) {
    return false;
}

void Unstable2Blueprint::DoOnConveyor() {
    SetIdle(false);
    const std::string& belt = CheckConveyor({DOWN});
    // Other values leave facing alone. A belt running left gives right, which DoConveyorMove then
    // follows.
    if (belt == LEFT || belt == RIGHT) facing = Flip(belt);
    falling = false;
    ResetAnimation();
}

void Unstable2Blueprint::DoConveyorMove() {
    SetAnimation("againstConveyor");
    PlaySound("blueprintUnstable2", true);
    Move(facing, againstConveyorSpeed);
}

bool Unstable2Blueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, Unstable2Blueprint::StaticType());
}

bool Unstable2Blueprint::CheckDiscard() {
    return Blueprint::CheckDiscard() && CheckConveyor({DOWN}) == NONE;
}

void Unstable2Blueprint::CheckFlip() {
    SpriteRenderer* renderer = sprite.Get();
    if (!renderer) return;
    // A facing that is neither right nor left keeps the last mirroring.
    if (facing == RIGHT)
        renderer->flipX = true;
    else if (facing == LEFT)
        renderer->flipX = false;
}

} // namespace vx
