/*
 * Carries out armed commands in stages. SetCommand raises a flag, IdleActions finds the first
 * armed command that is possible, and its Start method lowers the flag and plays the wind-up; the
 * matching Do method then performs the action, using BlastBreak where cells are to be broken.
 * FinishActions runs the second cell of a launch and gives the command buttons back, so midLaunch
 * has to outlive the first move.
 */
#include "game/level/blueprints/SecurityBlueprint.h"

#include "engine/core/Engine.h"
#include "game/level/controller/Level.h"
#include "game/level/tiles/LevelTile.h"

namespace vx {

VX_REGISTER_COMPONENT(SecurityBlueprint)

void SecurityBlueprint::Describe(TypeBuilder<SecurityBlueprint>& t) {
    t.Field("launchSpeed", &SecurityBlueprint::launchSpeed);
    // DoBlast names EndBlast in a string for Invoke, so the name registered here must match it.
    t.Method("EndBlast", &SecurityBlueprint::EndBlast);
}

void SecurityBlueprint::FinishActions() {
    // StartLaunch has already cleared launching when the first cell is under way, so midLaunch is
    // what holds the buttons back then.
    if (!jumping && !launching && !blasting && !turning && !midLaunch) EnableCommands();
    if (midLaunch) {
        if (CheckLaunch()) {
            DoLaunch();
        } else {
            PlaySound("blueprintLand");
            EnableCommands();
        }
        // Cleared only after DoLaunch, which reads it to know that this is the second cell and
        // skips the blast.
        midLaunch = false;
    }
    Blueprint::FinishActions();
}

void SecurityBlueprint::IdleActions() {
    if (CheckJump())
        StartJump();
    else if (CheckLaunch())
        StartLaunch();
    else if (CheckBlast())
        StartBlast();
    else if (CheckTurn())
        StartTurn();
    else
        Blueprint::IdleActions();
}

void SecurityBlueprint::Spawn() {
    Blueprint::Spawn();
    EnableCommands();
}

bool SecurityBlueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, SecurityBlueprint::StaticType());
}

// Sets one flag and leaves the others alone; if several are armed, the order in IdleActions
// decides.
void SecurityBlueprint::SetCommand(int index) {
    if (index == 0)
        jumping = true;
    else if (index == 1)
        launching = true;
    else if (index == 2)
        blasting = true;
    else
        turning = true;
}

bool SecurityBlueprint::CheckJump() {
    return jumping && !CheckSolid({UP});
}

void SecurityBlueprint::StartJump() {
    Occupy(false);
    jumping = false;
    SetAnimation("jump");
    PlaySound("blueprintStartLaunch");
}

void SecurityBlueprint::DoJump() {
    Occupy(true);
    BlastBreak(DOWN);
    Move(UP, launchSpeed);
}

bool SecurityBlueprint::CheckLaunch() {
    const std::string ahead = facing;
    if (midLaunch && !CheckSolid({ahead})) return true;
    if (!launching) return false;
    if (!CheckSolid({ahead})) return true;
    // Blocked ahead: a step it can climb leaves the launch armed for later, otherwise it needs a
    // free cell behind, because StartLaunch will turn it round.
    return !CheckStartStep(ahead) && !CheckSolid({Flip(ahead)});
}

void SecurityBlueprint::StartLaunch() {
    Occupy(false);
    launching = false;
    SetAnimation("launch");
    if (CheckSolid({facing})) {
        facing = Flip(facing); // away from the wall
        CheckFlip();
    }
    PlaySound("blueprintStartLaunch");
}

void SecurityBlueprint::DoLaunch() {
    Occupy(true);
    if (!midLaunch) {
        BlastBreak(Flip(facing)); // the blast goes backwards
        midLaunch = true;
    }
    Move(facing, launchSpeed);
}

void SecurityBlueprint::StartBlast() {
    Occupy(false);
    blasting = false;
    SetAnimation("blast");
    PlaySound("blueprintStartLaunch");
}

void SecurityBlueprint::DoBlast() {
    SetIdle(false);
    SetUpgradeIdle(false);
    const std::string ahead = facing;
    BlastBreak(ahead);
    if (CheckMove(Flip(ahead))) {
        // StartBlast made it not ready; the recoil is a move of its own, so readiness returns
        // here, while the other branch waits for EndBlast.
        SetReady(true);
        Move(Flip(ahead), launchSpeed); // a recoil, still facing forward
    } else {
        Invoke("EndBlast", 0.25f);
    }
}

void SecurityBlueprint::EndBlast() {
    SetReady(true);
    ResetAnimation();
    // The blast may have opened the way ahead, so the cell is tested only now.
    if (CheckMove(facing)) DoMove(facing);
}

bool SecurityBlueprint::CheckTurn() {
    const std::string back = Flip(facing);
    return turning && (CheckMove(back) || CheckStartStep(back));
}

void SecurityBlueprint::StartTurn() {
    Occupy(false);
    turning = false;
    ResetAnimation();
    SetAnimatorTrigger("turn");
    PlaySound("blueprintTurn");
}

void SecurityBlueprint::DoTurn() {
    SetReady(true);
    SetIdle(true);
    SetUpgradeIdle(true);
    facing = Flip(facing);
    CheckFlip();
    const std::string ahead = facing;
    // This is the direction CheckTurn tested as back before the animation; it is tested again
    // because the cells may have changed meanwhile.
    if (CheckMove(ahead))
        DoMove(ahead);
    else if (CheckStartStep(ahead))
        DoStartStep(ahead);
    EnableCommands();
}

void SecurityBlueprint::BlastBreak(const std::string& direction) {
    if (!grid) return;
    // Stays false when what breaks has no explodeObject, so the launch sound plays although
    // something was removed.
    bool effect = false;
    const Vec3 at = GridPosition({direction});
    auto explode = [&](const TemplateRef& made) {
        if (!made) return;
        made->Instantiate(GetEngine(), &grid->Object(), at);
        effect = true;
    };
    if (const LevelTile* tile = GetCellTile<LevelTile>({direction}); tile && tile->breakable) {
        const TemplateRef made = tile->explodeObject; // the tile goes with the cell
        grid->RemoveTile(Cell({direction}));
        explode(made);
    }
    for (GridObject* object : GetCellObject<GridObject>({direction})) {
        // Skipping an object already due for removal keeps two blasts from making its effect
        // twice.
        if (!object->breakable || object->Object().PendingRemoval()) continue;
        const TemplateRef made = object->explodeObject;
        GetEngine().GetWorld().Remove(&object->Object());
        explode(made);
    }
    PlaySound(effect ? "blueprintExplode" : "blueprintLaunch");
}

void SecurityBlueprint::EnableCommands() {
    if (level) level->EnableSecurityCommands();
}

// The start of an action: not convertible and no longer idle; ready again only
// when the action itself moves the blueprint.
void SecurityBlueprint::Occupy(bool keepReady) {
    SetReady(keepReady);
    SetIdle(false);
    SetUpgradeIdle(false);
}

} // namespace vx
