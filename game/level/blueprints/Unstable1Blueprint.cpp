/*
 * Delays and bends falls. IdleActions tries a rise, then a hover, and CheckFall refuses a fall
 * while either is possible, so a change to one of these tests also changes when it falls. DoFall
 * replaces the base's drop by a diagonal one in water.
 */
#include "game/level/blueprints/Unstable1Blueprint.h"

namespace vx {

VX_REGISTER_COMPONENT(Unstable1Blueprint)

void Unstable1Blueprint::Describe(TypeBuilder<Unstable1Blueprint>& t) {
    t.Field("hoverSpeed", &Unstable1Blueprint::hoverSpeed).Field("riseSpeed", &Unstable1Blueprint::riseSpeed);
}

void Unstable1Blueprint::IdleActions() {
    if (CheckRise()) DoRise();
    // DoRise clears the idle state; without this test a hover or base action could start on top of
    // it.
    if (!Idle()) return;
    if (CheckHover())
        DoHover();
    else
        Blueprint::IdleActions();
}

bool Unstable1Blueprint::CheckFall() {
    return Blueprint::CheckFall() && !CheckHover() && !CheckRise();
}

void Unstable1Blueprint::DoFall() {
    const std::string ahead = facing;
    if (!CheckWaterTile({}) || CheckSolid({ahead}) || CheckSolid({ahead, DOWN})) {
        Blueprint::DoFall();
        return;
    }
    // Sinking diagonally forward.
    SetIdle(false);
    falling = true;
    SetAnimation("hover");
    PlaySound("blueprintUnstable1", true);
    Move(ahead, DOWN, sinkFallSpeed);
}

bool Unstable1Blueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, Unstable1Blueprint::StaticType());
}

bool Unstable1Blueprint::CheckHover() {
    // Holds for one cell past an edge: if the floor ends under cell 3, it hovers from 4 to 5, but
    // at 5 there is no floor below and behind, so the hover ends.
    return !falling && !CheckFloor({DOWN}) && CheckFloor({DOWN, Flip(facing)}) && !CheckOnElevator() &&
           !CheckSolid({facing});
}

void Unstable1Blueprint::DoHover() {
    SetIdle(false);
    SetUpgradeIdle(false);
    SetAnimation("hover");
    PlaySound("blueprintUnstable1", true);
    Move(facing, hoverSpeed);
}

bool Unstable1Blueprint::CheckRise() {
    return CheckUpdraftTile({}) && !CheckSolid({UP}) && !CheckSolid({facing}) && !CheckSolid({UP, facing});
}

void Unstable1Blueprint::DoRise() {
    SetIdle(false);
    SetUpgradeIdle(false);
    SetAnimation("hover");
    PlaySound("blueprintUnstable1", true);
    Move(UP, facing, hoverSpeed);
}

} // namespace vx
