/*
 * Holds an explosion back for a moment, then runs it in three stages: ticking, breaking the
 * neighbouring cells, and fading out. The field initDelay is both the waiting time and the flag,
 * since setting it to 0 is what lets ForcedActions start the ticking instead of the base
 * behaviour. DoExplode takes the blueprint off the generator's active list, and DoExplodeFade,
 * which must come later, asks the level about failure and removes the object.
 */
#include "game/level/blueprints/ExplosiveBlueprint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/tiles/LevelTile.h"

namespace vx {

VX_REGISTER_COMPONENT(ExplosiveBlueprint)

void ExplosiveBlueprint::Describe(TypeBuilder<ExplosiveBlueprint>& t) {
    t.Field("waterJetObject", &ExplosiveBlueprint::waterJetObject);
    // Registered by name because Awake schedules it through Invoke with that name.
    t.Method("AllowExplode", &ExplosiveBlueprint::AllowExplode);
}

void ExplosiveBlueprint::Awake() {
    Blueprint::Awake();
    if (GetEngine().GetTime().TimeScale() != 0)
        Invoke("AllowExplode", initDelay);
    else
        initDelay = 0; // paused: explodes at the first decision after play resumes
}

void ExplosiveBlueprint::ForcedActions() {
    if (initDelay != 0)
        Blueprint::ForcedActions();
    else
        StartExplode();
}

bool ExplosiveBlueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, ExplosiveBlueprint::StaticType());
}

void ExplosiveBlueprint::AllowExplode() {
    initDelay = 0;
}

bool ExplosiveBlueprint::CheckExplode() const {
    return initDelay == 0;
}

void ExplosiveBlueprint::StartExplode() {
    // With Ready cleared the decision cycle does nothing more, so the explosion is not started
    // again in the next step.
    SetReady(false);
    SetIdle(false);
    SetUpgradeIdle(false);
    ResetElevator();
    SetAnimation("explode");
    PlaySound("blueprintExplodeTick", true);
}

void ExplosiveBlueprint::DoExplode() {
    if (Object().PendingRemoval()) return;
    // The looping tick has to be stopped by hand, as the decision cycle that ends unused loops no
    // longer runs.
    if (AudioSource* source = soundPlayer.Get()) source->Stop();
    PlayManagerSound("blueprintExplode");
    ExplodeBreak(DOWN);
    ExplodeBreak(LEFT);
    ExplodeBreak(RIGHT);
    // The cell above is broken in every case; the jet follows only if nothing broke there and the
    // own cell is water.
    if (!ExplodeBreak(UP) && CheckWaterTile({}))
        CreateBelowTiles(waterJetObject, Object().transform.Position());
    if (Generator* generator = level ? level->generator.Get() : nullptr)
        generator->ReduceActiveBlueprints(this);
}

bool ExplosiveBlueprint::ExplodeBreak(const std::string& direction) {
    if (!grid) return false;
    bool broke = false;
    const Vec3 at = GridPosition({direction});
    if (const LevelTile* tile = GetCellTile<LevelTile>({direction}); tile && tile->breakable) {
        const TemplateRef effect = tile->explodeObject; // the tile goes with the cell
        grid->RemoveTile(Cell({direction}));
        CreateBelowTiles(effect, at);
        broke = true;
    }
    for (GridObject* object : GetCellObject<GridObject>({direction})) {
        // Objects already on their way out are skipped, so they yield no second effect and do not
        // count as broken.
        if (!object->breakable || object->Object().PendingRemoval()) continue;
        // Copied before the removal, because the effect is made after its owner has been given up.
        const TemplateRef effect = object->explodeObject;
        GetEngine().GetWorld().Remove(&object->Object());
        CreateBelowTiles(effect, at);
        broke = true;
    }
    return broke;
}

void ExplosiveBlueprint::DoExplodeFade() {
    if (Object().PendingRemoval()) return;
    // A deployed explosive hands its spark back, as a blueprint leaving the level does.
    const bool failed = level && level->CheckFailReset();
    if (!failed && level && level->monoSpark) ReturnSpark();
    GetEngine().GetWorld().Remove(&Object());
}

void ExplosiveBlueprint::CreateBelowTiles(const TemplateRef& made, Vec3 position) {
    if (made && grid) made->Instantiate(GetEngine(), &grid->Object(), position);
}

} // namespace vx
