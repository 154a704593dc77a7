/*
 * Replaces long drops and conveyor moves by a jump in three stages: StartTeleport starts a move
 * and the animation, DoTeleport stops that move and places the blueprint, EndTeleport makes it
 * ready and idle again. The stored teleportDirection links the first stage to the second.
 */
#include "game/level/blueprints/Unstable4Blueprint.h"

#include <vector>

namespace vx {

VX_REGISTER_COMPONENT(Unstable4Blueprint)

void Unstable4Blueprint::DoFall() {
    if (!CheckSolid({DOWN, DOWN}) && !CheckUpdraftTile({}) && !CheckWaterTile({}))
        StartTeleport(DOWN, fallSpeed);
    else
        Blueprint::DoFall();
}

void Unstable4Blueprint::DoConveyorMove() {
    const std::string ahead = facing;
    if (CheckSolid({ahead, ahead}))
        Blueprint::DoConveyorMove();
    else
        StartTeleport(ahead, conveyorSpeed);
}

bool Unstable4Blueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, Unstable4Blueprint::StaticType());
}

void Unstable4Blueprint::StartTeleport(const std::string& direction, float speed) {
    const std::string d = direction; // may name `facing` itself
    SetReady(false);
    SetIdle(false);
    SetUpgradeIdle(false);
    teleportDirection = d;
    Move(d, speed);
    ResetAnimation();
    SetAnimatorTrigger("teleport");
    PlaySound("blueprintUnstable4");
}

void Unstable4Blueprint::DoTeleport() {
    // The running move has to end first, or it could go on shifting the blueprint after the jump.
    StopRoutine(movementRoutine);
    moving = false;
    currentSpeed = 0;
    currentDirection = NONE;
    // Along teleportDirection until the cell reached is solid (or the list is
    // full), then back one: the last cell before the first solid one.
    std::vector<std::string> steps;
    do {
        steps.push_back(teleportDirection);
    } while (!CheckSolid(DirectionList(steps)) && steps.size() < MAX_TELEPORT_STEPS);
    // With the third cell solid, three steps are listed and two remain. A full list of 20 leaves
    // 19, and a solid first cell leaves none.
    steps.pop_back();
    Object().transform.SetPosition(GridPosition(DirectionList(steps)));
    SnapToGrid();
    RefreshCell();
}

void Unstable4Blueprint::EndTeleport() {
    SetReady(true);
    SetIdle(true);
    SetUpgradeIdle(true);
}

} // namespace vx
