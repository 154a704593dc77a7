/*
 * Flies a spark to or from its generator. Each public flight picks a sorting layer and starts
 * UpdateMovement with a target fixed at launch; on arrival, an optional callback either reports to
 * the generator and removes the spark, or hands the spark back. Awake must have found the
 * generator first, as flights do nothing without one.
 */
#include "game/level/devices/Spark.h"

#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"

namespace vx {

VX_REGISTER_COMPONENT(Spark)

void Spark::Describe(TypeBuilder<Spark>& t) {
    t.Field("spawnSpeed", &Spark::spawnSpeed)
        .Field("returnSpeed", &Spark::returnSpeed)
        .Field("generatorSortingLayer", &Spark::generatorSortingLayer)
        .Field("discardSortingLayer", &Spark::discardSortingLayer)
        .Field("securitySparkColour", &Spark::securitySparkColour);
}

void Spark::Awake() {
    // The search starts at the parent, so a spark without a parent has no generator.
    SceneObject* parent = Object().Parent();
    generator = parent ? parent->GetComponentInParent<Generator>(true) : nullptr;
    sprite = GetComponent<SpriteRenderer>();
    // The level is reached through the generator, so a spark without one keeps its template
    // colour.
    const Level* level = generator ? generator->level.Get() : nullptr;
    if (level && level->securityCommands > 0 && sprite) sprite->color = securitySparkColour;
}

void Spark::SpawnSpark() {
    if (!generator) return;
    SetSortingLayer(generatorSortingLayer);
    StartRoutine(UpdateMovement(generator->SparkRestPosition(), spawnSpeed, {}));
}

void Spark::SpawnBlueprint() {
    if (!generator) return;
    SetSortingLayer(generatorSortingLayer);
    StartRoutine(UpdateMovement(generator->Object().transform.Position(), spawnSpeed, [this] { DoSpawn(); }));
}

void Spark::ReturnToGenerator() {
    if (!generator) return;
    SetSortingLayer(discardSortingLayer);
    StartRoutine(UpdateMovement(generator->SparkRestPosition(), returnSpeed, [this] { DoDiscard(); }));
}

// Two flights may run at once (a spark created and sent in by the same opening):
// each moves the spark in turn, and the drop to rest ends first.
Routine Spark::UpdateMovement(Vec3 target, float speed, MoveCallback callback) {
    Transform& transform = Object().transform;
    // Epsilon is compared with a squared distance: 0.001 means arrival within about 0.032 units.
    while ((transform.Position() - target).SqrMagnitude() > epsilon) {
        const float step = speed * GetEngine().GetTime().FixedDeltaTime();
        transform.SetPosition(MoveTowards(transform.Position(), target, step));
        co_await NextStep();
    }
    if (callback) callback();
}

void Spark::DoSpawn() {
    if (generator) generator->SparkMoved();
    GetEngine().GetWorld().Remove(&Object()); // used up in the blueprint
}

void Spark::DoDiscard() {
    if (generator) generator->SparkReturn(this);
    // The layer changes only on arrival, so the whole return flight stays in the discard layer.
    SetSortingLayer(generatorSortingLayer);
}

void Spark::SetSortingLayer(const std::string& layer) {
    if (SpriteRenderer* renderer = sprite.Get()) renderer->sortingLayerName = layer;
}

} // namespace vx
