/*
 * Lets a blueprint rise, float sideways and stay up in rising air and water. ForcedActions tries a
 * fresh rise before the base's forced actions and a continuing one after them; IdleActions puts
 * sideways floats ahead of the base's own choices. Both rest on the same cell tests, and rising
 * carries the result of one decision to the next.
 */
#include "game/level/blueprints/LightBlueprint.h"

namespace vx {

VX_REGISTER_COMPONENT(LightBlueprint)

void LightBlueprint::Describe(TypeBuilder<LightBlueprint>& t) {
    t.Field("riseSpeed", &LightBlueprint::riseSpeed)
        .Field("waterRiseSpeed", &LightBlueprint::waterRiseSpeed)
        .Field("floatSpeed", &LightBlueprint::floatSpeed);
}

void LightBlueprint::ForcedActions() {
    if (CheckStartRise()) {
        DoRise();
        ResetElevator();
        return;
    }
    rising = false;
    Blueprint::ForcedActions();
    // Goes on only if the base has left the blueprint idle, so an action chosen there is not
    // overlaid by a second move.
    if (Idle() && CheckContinueRise()) DoRise();
}

void LightBlueprint::IdleActions() {
    const std::string ahead = facing;
    const std::string back = Flip(facing);
    if (CheckFloat(ahead))
        DoFloat(ahead);
    else if (CheckStartStep(ahead))
        DoStartStep(ahead);
    else if (CheckFloat(back))
        DoFloat(back);
    else
        Blueprint::IdleActions();
}

bool LightBlueprint::CheckFall() {
    return Blueprint::CheckFall() && !InUpdraftOrWater();
}

bool LightBlueprint::CheckOnElevator() {
    return Blueprint::CheckOnElevator() && !UnderWater();
}

bool LightBlueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, LightBlueprint::StaticType());
}

bool LightBlueprint::CheckDiscard() {
    return Blueprint::CheckDiscard() && (!InUpdraftOrWater() || CheckFloor({DOWN}));
}

bool LightBlueprint::CheckStartRise() {
    // Floor below does not matter here, so a blueprint standing in rising air can take off;
    // CheckContinueRise refuses that case unless it is under water.
    return !rising && (CheckUpdraftTile({}) || UnderWater()) && !CheckSolid({UP});
}

bool LightBlueprint::CheckContinueRise() {
    return !CheckSolid({UP}) && (UnderWater() || (CheckUpdraftTile({}) && !CheckFloor({DOWN})));
}

void LightBlueprint::DoRise() {
    SetIdle(false);
    SetUpgradeIdle(false);
    rising = true;
    SetAnimation("rise");
    PlaySound("blueprintPropellerRise", true);
    // Water wins where a cell has both: by default one cell takes 0.5 s in water and 1 s in rising
    // air.
    Move(UP, CheckWaterTile({}) ? waterRiseSpeed : riseSpeed);
}

bool LightBlueprint::CheckFloat(const std::string& direction) {
    return InUpdraftOrWater() && !CheckSolid({direction}) && !CheckFloor({DOWN});
}

void LightBlueprint::DoFloat(const std::string& direction) {
    const std::string d = direction; // may name `facing` itself
    SetUpgradeIdle(false);
    facing = d;
    SetAnimation("propeller");
    PlaySound("blueprintPropeller", true);
    Move(d, floatSpeed);
}

} // namespace vx
