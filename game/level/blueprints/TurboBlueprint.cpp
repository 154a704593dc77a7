/*
 * Handles conveyors by comparing the belt below with facing, and starts falls with a diagonal
 * move. CheckAgainstConveyor and CheckOnConveyor divide the opposing belt between them: a free
 * cell ahead means walking against it, a blocked one without a step means being carried.
 */
#include "game/level/blueprints/TurboBlueprint.h"

namespace vx {

VX_REGISTER_COMPONENT(TurboBlueprint)

void TurboBlueprint::Describe(TypeBuilder<TurboBlueprint>& t) {
    t.Field("againstConveyorSpeed", &TurboBlueprint::againstConveyorSpeed);
}

void TurboBlueprint::IdleActions() {
    if (CheckAgainstConveyor())
        DoAgainstConveyor();
    else
        Blueprint::IdleActions();
}

void TurboBlueprint::DoFall() {
    const std::string ahead = facing;
    // Both cells must be free, or the diagonal would cut through a corner. The first cell sets
    // falling, so the next one of the same fall goes to the base.
    if (falling || CheckSolid({ahead}) || CheckSolid({ahead, DOWN})) {
        Blueprint::DoFall();
        return;
    }
    // Off the edge diagonally, at walking speed.
    SetIdle(false);
    falling = true;
    SetAnimation("walk");
    Move(ahead, DOWN, defaultSpeed);
}

bool TurboBlueprint::CheckOnConveyor() {
    // Facing right on a belt running left: with a wall ahead this gives true, with a climbable
    // step false.
    const std::string& belt = CheckConveyor({DOWN});
    if (belt == NONE) return false;
    if (belt == facing) return true;
    // Running against it: the conveyor takes it only when it is blocked.
    return belt == Flip(facing) && CheckSolid({facing}) && !CheckStartStep(facing);
}

bool TurboBlueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, TurboBlueprint::StaticType());
}

bool TurboBlueprint::CheckDiscard() {
    return Blueprint::CheckDiscard() && CheckConveyor({DOWN}) == NONE;
}

bool TurboBlueprint::CheckAgainstConveyor() {
    const std::string& belt = CheckConveyor({DOWN});
    return belt != NONE && belt == Flip(facing) && !CheckSolid({facing});
}

void TurboBlueprint::DoAgainstConveyor() {
    SetUpgradeIdle(false);
    SetAnimation("againstConveyor");
    PlaySound("blueprintAgainstConveyor", true);
    Move(facing, againstConveyorSpeed);
}

} // namespace vx
