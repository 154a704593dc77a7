// The check/action pairs of the basic blueprint's decision cycle. Cells are
// named by direction lists from the blueprint's own cell; f is `facing`.

#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/devices/Elevator.h"

namespace vx {

// Walking: cell [d] is not solid.
bool Blueprint::CheckMove(const std::string& direction) {
    return !CheckSolid({direction});
}

void Blueprint::DoMove(const std::string& direction) {
    const std::string d = direction; // may name `facing` itself
    facing = d;
    SetAnimation("walk");
    Move(d);
}

// A step up: a wall one cell high with room above the blueprint and above the wall.
bool Blueprint::CheckStartStep(const std::string& direction) {
    // The wall must be solid with two free cells over it. With a wall at (1,0), both (0,1) and
    // (1,1) have to be free; a wall two cells high makes (1,1) solid and the step is refused.
    return CheckSolid({direction}) && !CheckSolid({UP}) && !CheckSolid({UP, direction});
}

void Blueprint::DoStartStep(const std::string& direction) {
    facing = std::string(direction);
    idle_ = false;
    stepping = true;
    ResetAnimation();
    SetAnimatorTrigger("step");
    PlaySound("blueprintStep", false);
    Move(UP, stepSpeed);
}

bool Blueprint::CheckEndStep(const std::string& direction) {
    // Asked from one cell higher than CheckStartStep, so the same direction now names the cell
    // above the wall. It is tested again because that cell may have filled during the climb.
    return !CheckSolid({direction});
}

void Blueprint::DoEndStep(const std::string& direction) {
    const std::string d = direction;
    facing = d;
    idle_ = false;
    SetAnimation("walk");
    Move(d, stepSpeed);
}

bool Blueprint::CheckFall() {
    // A ridden elevator counts as support, so a rider does not fall even when no floor is found
    // below it.
    return !CheckFloor({DOWN}) && !elevator;
}

void Blueprint::DoFall() {
    idle_ = false;
    falling = true;
    // The cell being left sets the speed, not the one being entered: with the default values the
    // move from air into water still runs at 4 cells per second, the next one at 2.5.
    if (CheckUpdraftTile({}) || CheckWaterTile({})) {
        ResetAnimation();
        Move(DOWN, sinkFallSpeed);
    } else {
        SetAnimation("fall");
        Move(DOWN, fallSpeed);
    }
}

bool Blueprint::CheckOnElevator() {
    if (elevator) return false;
    const std::vector<Elevator*> below = GetCellObject<Elevator>({DOWN});
    // Only the first elevator found below is considered, and one that is taken or under way cannot
    // be boarded.
    return !below.empty() && !below.front()->used && !below.front()->moving;
}

void Blueprint::DoOnElevator() {
    const std::vector<Elevator*> below = GetCellObject<Elevator>({DOWN});
    if (below.empty()) return;
    PlayManagerSound("elevatorOn");
    // Claiming the elevator makes CheckOnElevator fail for other blueprints. Idle stays set, so
    // boarding alone does not use up the step.
    below.front()->SetUsed(true);
    elevator = below.front();
    falling = false;
    ResetAnimation();
}

// The rider's own solidity test stops a ride into a blocked cell.
bool Blueprint::CheckElevatorMove() {
    Elevator* ridden = elevator.Get();
    return ridden && ridden->CheckMove() && !CheckSolid({ridden->GetDirection()});
}

void Blueprint::DoElevatorMove() {
    // Not tested for null here, so CheckElevatorMove must have held just before.
    Elevator* ridden = elevator.Get();
    idle_ = false;
    ResetAnimation();
    PlaySound("elevatorMove", true);
    const std::string direction = ridden->GetDirection();
    Move(direction, ridden->defaultSpeed);
    ridden->Move(direction);
}

bool Blueprint::CheckOnConveyor() {
    return CheckConveyor({DOWN}) != NONE;
}

void Blueprint::DoOnConveyor() {
    idle_ = false;
    const std::string& belt = CheckConveyor({DOWN});
    // Any other belt value leaves facing as it was.
    if (belt == LEFT || belt == RIGHT) facing = belt;
    // Must come before falling is cleared, because CheckLandSound is silent for a blueprint that
    // is not falling.
    CheckLandSound();
    falling = false;
    ResetAnimation();
}

bool Blueprint::CheckConveyorMove() {
    // Relies on DoOnConveyor having turned facing to the direction of the belt.
    return !CheckSolid({facing});
}

void Blueprint::DoConveyorMove() {
    SetAnimation("conveyor");
    PlaySound("blueprintConveyor", true);
    Move(facing, conveyorSpeed);
}

bool Blueprint::IsCurrentUpgrade(const TemplateRef&) {
    return false;
}

void Blueprint::CheckLandSound() {
    if (!falling) return;
    const bool soft = CheckWaterTile({}) || CheckUpdraftTile({});
    PlayManagerSound("blueprintLand", soft ? 0.5f : 1.0f);
}

void Blueprint::CheckSplash() {
    if (!falling || !CheckWaterTile({}) || CheckWaterTile({UP})) return;
    PlayManagerSound("blueprintSplash");
    // Parented to the grid rather than to the blueprint, so the splash stays at the surface while
    // the blueprint sinks on.
    if (waterSplashObject && grid)
        waterSplashObject->Instantiate(GetEngine(), &grid->Object(), Object().transform.Position());
}

void Blueprint::CheckFlip() {
    SpriteRenderer* renderer = sprite.Get();
    if (!renderer) return;
    // A facing that is neither left nor right keeps the current mirroring.
    if (facing == RIGHT)
        renderer->flipX = false;
    else if (facing == LEFT)
        renderer->flipX = true;
}

} // namespace vx
