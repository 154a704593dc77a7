#pragma once
// The level's one generator: every blueprint enters the level from it, powered
// by a spark that rests above it and flies down into it to open its door.
//
// Upgrade mode: releases basic blueprints by itself, the first after
// firstBlueprintDelay, each further one blueprintDelay after the previous one
// came out, maxBlueprints in all and never more than maxActiveBlueprints
// walking at once (a refused opening is made up when one of them leaves play).
// Deploy mode: releases the player's choice each time the spark is back.
// Command mode: releases the security blueprint once, after its first delay.
//
// The round of an opening: Open → the spark flies in (SparkMoved) → the door
// opens → the door's opened state ends (SpawnBlueprint, from the door's state
// callback) → the blueprint decides from the next step.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/world/Sprite.h"
#include "game/level/grid/GridObject.h"

namespace vx {

class Animator;
class Blueprint;
class Spark;
class SpriteRenderer;

class Generator : public GridObject {
    VX_COMPONENT(Generator, GridObject)
public:
    // Scene values, from the generator's template.
    std::shared_ptr<const Sprite> multiSparkSprite; // the top in upgrade mode when a count is shown
    TemplateRef sparkObject;
    Ref<SpriteRenderer> generatorTop;
    Ref<SpriteRenderer> generatorCount; // the count display
    Ref<Animator> doorStateMachine;
    std::vector<std::shared_ptr<const Sprite>> countImages; // element n shows n
    float firstBlueprintDelay = 2.5f;    // scaled seconds from the start to the first opening
    std::string blueprintFacing = RIGHT; // the way released blueprints face ("LEFT" or "RIGHT")

    // State.
    int maxActiveBlueprints = 4;                  // not a scene value
    Ref<Spark> spark;                             // resting above the generator or on its way; or none
    int blueprintCount = 0;                       // released so far
    Ref<Blueprint> spawnedBlueprint;              // inside, waiting for the door
    std::vector<Ref<Blueprint>> activeBlueprints; // released and still in play, in order of release
    bool atBlueprintLimit = false;                // an opening was refused at the limit

    // Lifecycle.
    /// On creation: the grid object set-up, the count display, the first spark at rest.
    void Awake() override;
    /// Before the first frame: in upgrade and command modes, Open after firstBlueprintDelay.
    void Start() override;

    // Openings.
    /// Opens with the level's standard blueprint (the security one in command mode).
    void Open();
    /// Prepares a blueprint from the template inside and sends the spark in.
    void Open(const TemplateRef& blueprintObject);
    /// A new spark drops from the spawn position to the rest position.
    void CreateSpark();
    /// The spark has arrived inside: the door opens.
    void SparkMoved();
    /// The door's opened state has ended: the prepared blueprint comes out.
    void SpawnBlueprint();
    /// A spark that flew back becomes the generator's spark.
    void SparkReturn(Spark* returnedSpark);

    // Active blueprints.
    void UpgradeActiveBlueprint(Blueprint* oldBlueprint, Blueprint* newBlueprint);
    /// A blueprint has left play; in upgrade mode a refused opening is made up.
    void ReduceActiveBlueprints(Blueprint* blueprint);
    /// Blueprints walking plus those still to be released.
    int ActiveAndWaitingBlueprintCount() const;

    // Settle markers, while paused.
    void ShowSettleMarkers();
    void HideSettleMarkers();
    Routine CreateSettleMarkers();

    // The two fixed points above the generator.
    Vec3 SparkSpawnPosition() const; // 2.1 cell heights above
    Vec3 SparkRestPosition() const;  // 1.2 cell heights above

    static void Describe(TypeBuilder<Generator>& t);

private:
    bool UpgradeMode() const;
    bool CountShown() const;
    void ShowCount(int n);
};

} // namespace vx
