/*
 * Moves a blueprint along metal overhead, under its own power or carried by a conveyor.
 * ForcedActions tests the conveyor ride first, then the plain move, and leaves the rest to the
 * base. A ride clears the idle state, which is what stops a second action in the same decision.
 */
#include "game/level/blueprints/MagneticBlueprint.h"

namespace vx {

VX_REGISTER_COMPONENT(MagneticBlueprint)

void MagneticBlueprint::Describe(TypeBuilder<MagneticBlueprint>& t) {
    t.Field("magneticSpeed", &MagneticBlueprint::magneticSpeed);
}

void MagneticBlueprint::ForcedActions() {
    if (CheckOnMagneticConveyor() && CheckMagneticConveyorMove()) {
        DoOnMagneticConveyor();
        // Moves along facing, so it has to come after DoOnMagneticConveyor has set it.
        DoMagneticConveyorMove();
        ResetElevator();
    }
    if (!Idle()) return;
    if (CheckMagnetic()) {
        DoMagnetic();
        ResetElevator();
    } else {
        Blueprint::ForcedActions();
    }
}

bool MagneticBlueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, MagneticBlueprint::StaticType());
}

bool MagneticBlueprint::CheckMagnetic() {
    // Also true under a metal conveyor whose ride is blocked: with a belt running right and the
    // cell to the left solid, a blueprint facing right still moves right if that way is free.
    return CheckMetal({UP}) && !CheckSolid({facing});
}

void MagneticBlueprint::DoMagnetic() {
    SetIdle(false);
    SetUpgradeIdle(false);
    falling = false;
    SetAnimation("magnetic");
    PlaySound("blueprintMagnetic", true);
    Move(facing, magneticSpeed);
}

bool MagneticBlueprint::CheckOnMagneticConveyor() {
    return CheckMetal({UP}) && CheckConveyor({UP}) != NONE;
}

void MagneticBlueprint::DoOnMagneticConveyor() {
    SetIdle(false);
    SetUpgradeIdle(false);
    // The underside of a conveyor runs the opposite way to its top.
    const std::string& underside = Flip(CheckConveyor({UP}));
    if (underside != NONE) facing = underside;
    falling = false;
    SetAnimation("magnetic");
}

bool MagneticBlueprint::CheckMagneticConveyorMove() {
    return !CheckSolid({Flip(CheckConveyor({UP}))});
}

void MagneticBlueprint::DoMagneticConveyorMove() {
    SetAnimation("magnetic");
    PlaySound("blueprintConveyor", true);
    Move(facing, conveyorSpeed);
}

} // namespace vx
