/*
 * Swallows one blueprint and reports to the level when the door has shut behind it. Open, Close
 * and Closed run in that order, driven by the door, with exitBlueprint carrying the blueprint from
 * one to the next.
 */
#include "game/level/devices/Exit.h"

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/interfaces/LevelSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(Exit)

void Exit::Describe(TypeBuilder<Exit>& t) {
    t.Field("closedSign", &Exit::closedSign).Field("signObject", &Exit::signObject);
}

void Exit::Awake() {
    GridObject::Awake();
    stateMachine = Object().GetComponentInChildren<Animator>(true);
}

void Exit::Open(Blueprint* blueprint) {
    if (stateMachine) stateMachine->SetTrigger("open");
    // Cleared on entry, not on closing, so that CheckAllExits(false) no longer counts this exit as
    // needing a blueprint.
    waiting = false;
    exitBlueprint = blueprint;
    Play("generatorOpen");
}

void Exit::Close() {
    Blueprint* blueprint = exitBlueprint.Get();
    if (!blueprint) return;
    if (blueprint->sprite) blueprint->sprite->sortingLayerName = "Farground"; // behind the door
    Play("generatorClose");
    // Deploy mode: the next blueprint can be deployed while this one disappears.
    if (level && level->monoSpark && !level->CheckAllExits(false) && level->UpgradesRemaining() > 0)
        blueprint->ReturnSpark();
}

void Exit::Closed() {
    if (signObject) signObject->SetSprite(closedSign);
    Play("exitComplete");
    // The blueprint leaves the generator's active list before DoExit below runs the fail check,
    // which would otherwise still count it as walking.
    if (Blueprint* blueprint = exitBlueprint.Get()) {
        if (Generator* generator = level ? level->generator.Get() : nullptr)
            generator->ReduceActiveBlueprints(blueprint);
        GetEngine().GetWorld().Remove(&blueprint->Object());
    }
    // Must be set before DoExit, which asks this exit as well. Otherwise the last exit to close
    // would lead to the fail check instead of the win.
    closed = true;
    if (level) level->DoExit(); // a win when every exit is closed, else the fail check
}

void Exit::Play(const char* clip) const {
    if (LevelSounds* sounds = level ? level->Sounds() : nullptr) sounds->PlaySound(clip);
}

} // namespace vx
