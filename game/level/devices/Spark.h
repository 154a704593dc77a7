#pragma once
// The glowing token that powers a blueprint. It rests above the generator,
// flies down into it to release a blueprint (and is used up there), and flies
// back from a blueprint that left play in deploy mode to become the generator's
// spark again. Flights advance once per simulation step and end within a small
// tolerance of the target, without snapping onto it.

#include <functional>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Generator;
class SpriteRenderer;

class Spark : public Component {
    VX_COMPONENT(Spark, Component)
public:
    /// Run when a flight arrives.
    using MoveCallback = std::function<void()>;

    // Scene values, from the spark's template.
    float spawnSpeed = 1.5f; // flights into the generator and down to the rest position
    float returnSpeed = 5;   // the flight back from a departed blueprint
    std::string generatorSortingLayer = "Background"; // at or entering the generator (behind it)
    std::string discardSortingLayer = "Foreground";   // flying back (in front of the level)
    Color securitySparkColour;                        // tint in command mode

    // Found on creation.
    Ref<Generator> generator;   // the generator above the spark
    Ref<SpriteRenderer> sprite; // the spark's own picture
    float epsilon = 0.001f;     // arrival tolerance (squared distance); not a scene value

    /// On creation: finds the generator above; tinted in command mode.
    void Awake() override;

    // Flights.
    /// Drops to the rest position.
    void SpawnSpark();
    /// Flies into the generator, then DoSpawn.
    void SpawnBlueprint();
    /// Flies to the rest position in front of the level, then DoDiscard.
    void ReturnToGenerator();
    Routine UpdateMovement(Vec3 target, float speed, MoveCallback callback);

    // Arrival actions.
    /// Opens the generator's door; the spark is used up.
    void DoSpawn();
    /// Becomes the generator's spark.
    void DoDiscard();

    static void Describe(TypeBuilder<Spark>& t);

private:
    void SetSortingLayer(const std::string& layer);
};

} // namespace vx
