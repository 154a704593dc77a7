/*
 * Puts flight ahead of the base walk and fall: each idle step tries a rise, then a level hover,
 * then the ordinary actions. CheckFall and CheckDiscard ask the same two questions, so a blueprint
 * able to fly neither drops nor is scrapped.
 */
#include "game/level/blueprints/HoverBlueprint.h"

namespace vx {

VX_REGISTER_COMPONENT(HoverBlueprint)

void HoverBlueprint::Describe(TypeBuilder<HoverBlueprint>& t) {
    t.Field("hoverSpeed", &HoverBlueprint::hoverSpeed).Field("riseSpeed", &HoverBlueprint::riseSpeed);
}

void HoverBlueprint::IdleActions() {
    if (CheckRise()) DoRise();
    if (!Idle()) return;
    if (CheckHover())
        DoHover();
    else
        Blueprint::IdleActions();
}

bool HoverBlueprint::CheckFall() {
    return Blueprint::CheckFall() && !CheckHover() && !CheckRise();
}

bool HoverBlueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, HoverBlueprint::StaticType());
}

bool HoverBlueprint::CheckDiscard() {
    return Blueprint::CheckDiscard() && !CheckHover() && !CheckRise();
}

bool HoverBlueprint::CheckHover() {
    return !falling && !CheckFloor({DOWN}) && !CheckOnElevator() && !CheckSolid({facing});
}

void HoverBlueprint::DoHover() {
    SetIdle(false);
    SetUpgradeIdle(false);
    SetAnimation("hover");
    PlaySound("blueprintHover", true);
    Move(facing, hoverSpeed);
}

bool HoverBlueprint::CheckRise() {
    if (falling || CheckFloor({DOWN}) || CheckOnElevator() || CheckSolid({UP})) return false;
    // Free ahead but blocked diagonally means no rise, which leaves the step to a level hover.
    if (!CheckSolid({facing}) && CheckSolid({facing, UP})) return false;
    // Water needs more water above, so the climb ends in the topmost water cell; rising air has no
    // such limit.
    return CheckUpdraftTile({}) || (CheckWaterTile({}) && CheckWaterTile({UP}));
}

void HoverBlueprint::DoRise() {
    SetIdle(false);
    SetUpgradeIdle(false);
    SetAnimation("hover");
    PlaySound("blueprintHover", true);
    const std::string ahead = facing;
    if (!CheckSolid({ahead}) && !CheckSolid({ahead, UP}))
        Move(UP, ahead, hoverSpeed); // diagonally up and forward
    else
        Move(UP, riseSpeed);
}

} // namespace vx
