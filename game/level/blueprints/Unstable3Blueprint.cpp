/*
 * Switches off parts of the base cycle by answering false or doing nothing, and changes how falls
 * are tested, drawn and heard.
 */
#include "game/level/blueprints/Unstable3Blueprint.h"

#include "game/level/devices/Elevator.h"

namespace vx {

VX_REGISTER_COMPONENT(Unstable3Blueprint)

bool Unstable3Blueprint::CheckExit() {
    return false;
}

bool Unstable3Blueprint::CheckFall() {
    const std::vector<Elevator*> below = GetCellObject<Elevator>({DOWN});
    // Only the first elevator in the cell counts; the empty test must come before front().
    return Blueprint::CheckFall() && (below.empty() || !below.front()->Available());
}

void Unstable3Blueprint::DoFall() {
    Blueprint::DoFall();
    // Set after the base has run, so that this animation replaces one chosen there.
    SetAnimation("fall");
}

bool Unstable3Blueprint::CheckOnElevator() {
    return false;
}

bool Unstable3Blueprint::CheckOnConveyor() {
    return false;
}

bool Unstable3Blueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, Unstable3Blueprint::StaticType());
}

void Unstable3Blueprint::CheckLandSound() {
    if (falling) PlayManagerSound("blueprintLand");
}

void Unstable3Blueprint::CheckSplash() {}

} // namespace vx
