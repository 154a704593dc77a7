/*
 * Releases blueprints into the level, each opening driven by a spark. Open builds a blueprint
 * inside and sends the spark in, the spark's arrival opens the door, and SpawnBlueprint lets the
 * blueprint out. In upgrade mode that last step also makes the next spark and schedules the next
 * Open. spawnedBlueprint links the steps, while blueprintCount and activeBlueprints together tell
 * the level whether anything is left to play with. ReduceActiveBlueprints closes the loop by
 * repeating an opening that was refused at the limit.
 */
#include "game/level/devices/Generator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Spark.h"
#include "game/level/interfaces/LevelSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(Generator)

namespace {
/// How far behind the generator a blueprint waits for the door (the camera looks along +z).
constexpr float WAITING_DEPTH = 0.5f;
} // namespace

void Generator::Describe(TypeBuilder<Generator>& t) {
    t.Field("multiSparkSprite", &Generator::multiSparkSprite)
        .Field("sparkObject", &Generator::sparkObject)
        .Field("generatorTop", &Generator::generatorTop)
        .Field("generatorCount", &Generator::generatorCount)
        .Field("doorStateMachine", &Generator::doorStateMachine)
        .Field("countImages", &Generator::countImages)
        .Field("firstBlueprintDelay", &Generator::firstBlueprintDelay)
        .Field("blueprintFacing", &Generator::blueprintFacing);
    // Invoke finds the method by this name, and the cast picks the overload without parameters.
    t.Method("Open", static_cast<void (Generator::*)()>(&Generator::Open));
}

void Generator::Awake() {
    GridObject::Awake();
    activeBlueprints.clear();
    const bool monoSpark = level && level->monoSpark;
    const int maxBlueprints = level ? level->maxBlueprints : 0;
    // Hiding the display also makes CountShown false, so SpawnBlueprint leaves it alone later.
    if (monoSpark || maxBlueprints < 2) {
        if (generatorCount) generatorCount->Object().SetActive(false);
    } else {
        if (generatorTop) generatorTop->SetSprite(multiSparkSprite);
        ShowCount(maxBlueprints);
    }
    if (sparkObject) {
        // The first spark is made at its rest position, so the first Open finds it there and need
        // not create one.
        SceneObject* made = sparkObject->Instantiate(GetEngine(), &Object(), SparkRestPosition());
        spark = made ? made->GetComponent<Spark>() : nullptr;
    }
}

void Generator::Start() {
    // A deploy level without security commands schedules nothing here: its openings come from
    // calls to Open with a template.
    if (level && (!level->monoSpark || level->securityCommands > 0)) Invoke("Open", firstBlueprintDelay);
}

bool Generator::UpgradeMode() const {
    return level && level->UpgradeMode();
}

void Generator::Open() {
    if (!level) return;
    Open(level->securityCommands > 0 ? level->securityBlueprintObject : level->blueprintObject);
}

void Generator::Open(const TemplateRef& blueprintObject) {
    // With four blueprints active and a limit of 4 the opening is refused before anything is
    // built. When one leaves, 3 is below 4 and ReduceActiveBlueprints calls Open again.
    if (UpgradeMode() && static_cast<int>(activeBlueprints.size()) >= maxActiveBlueprints) {
        atBlueprintLimit = true; // the spark keeps resting; ReduceActiveBlueprints makes it up
        return;
    }
    atBlueprintLimit = false;
    // Without a template nothing is built and the spark stays where it is.
    if (!blueprintObject) return;
    SceneObject* made = blueprintObject->Instantiate(GetEngine(), &Object(), Object().transform.Position());
    Blueprint* blueprint = made ? made->GetComponent<Blueprint>() : nullptr;
    spawnedBlueprint = blueprint;
    if (blueprint) {
        if (blueprintFacing == LEFT || blueprintFacing == RIGHT) blueprint->facing = blueprintFacing;
        if (blueprint->sprite) blueprint->sprite->sortingLayerName = "Farground"; // behind the front
        // Behind the released blueprints for touches too, as it is in the picture: a
        // touch on one walking out in front of the door reaches that one (the level's
        // camera panel lies farther back still).
        made->transform.SetPosition(made->transform.Position() + Vec3{0, 0, WAITING_DEPTH});
        if (blueprint->stateMachine) blueprint->stateMachine->SetBool("enter", true);
    }
    if (!spark) CreateSpark();
    if (spark) spark->SpawnBlueprint();
}

void Generator::CreateSpark() {
    if (!sparkObject) return;
    SceneObject* made = sparkObject->Instantiate(GetEngine(), &Object(), SparkSpawnPosition());
    spark = made ? made->GetComponent<Spark>() : nullptr;
    if (spark) spark->SpawnSpark();
}

void Generator::SparkMoved() {
    if (doorStateMachine) doorStateMachine->SetTrigger("open");
    if (LevelSounds* sounds = level ? level->Sounds() : nullptr) sounds->PlaySound("generatorOpen");
}

void Generator::SpawnBlueprint() {
    if (Blueprint* blueprint = spawnedBlueprint.Get()) {
        if (blueprint->sprite) blueprint->sprite->sortingLayerName = "Objects";
        Vec3 out = blueprint->Object().transform.Position();
        // Takes back the WAITING_DEPTH added in Open, so the blueprint walks at the generator's
        // own depth.
        out.z = Object().transform.Position().z;
        blueprint->Object().transform.SetPosition(out);
        blueprint->Spawn();
        // Only now does the blueprint count as active. While it waited inside it was still one of
        // those to be released.
        activeBlueprints.push_back(blueprint);
    }
    spawnedBlueprint.Reset();
    if (LevelSounds* sounds = level ? level->Sounds() : nullptr) sounds->PlaySound("generatorClose");
    ++blueprintCount;
    const int maxBlueprints = level ? level->maxBlueprints : 0;
    // The display shows what is still to come: with 5 in all it starts at 5 and shows 3 after the
    // second release.
    if (CountShown()) ShowCount(maxBlueprints - blueprintCount);
    // blueprintCount already includes this release, so the fifth of 5 schedules no further
    // opening. UpgradeMode is false without a level, which is why level can be used below
    // unchecked.
    if (UpgradeMode() && blueprintCount < maxBlueprints) {
        CreateSpark();
        Invoke("Open", level->blueprintDelay);
    }
}

void Generator::SparkReturn(Spark* returnedSpark) {
    // The generator keeps one spark. If another has taken the place of the returning one it is
    // removed, but the same spark coming back must not be.
    if (Spark* current = spark.Get(); current && current != returnedSpark)
        GetEngine().GetWorld().Remove(&current->Object());
    spark = returnedSpark;
    if (level) level->SparkReturned();
}

void Generator::UpgradeActiveBlueprint(Blueprint* oldBlueprint, Blueprint* newBlueprint) {
    std::erase_if(activeBlueprints, [&](const Ref<Blueprint>& b) { return b == oldBlueprint; });
    // The replacement goes to the end of the list, whatever place the old blueprint had.
    activeBlueprints.push_back(newBlueprint);
}

void Generator::ReduceActiveBlueprints(Blueprint* blueprint) {
    std::erase_if(activeBlueprints, [&](const Ref<Blueprint>& b) { return b == blueprint; });
    // The flag limits this to openings that were really refused. Open clears it again, so one
    // refusal is made up once.
    if (UpgradeMode() && atBlueprintLimit && static_cast<int>(activeBlueprints.size()) < maxActiveBlueprints)
        Open();
}

int Generator::ActiveAndWaitingBlueprintCount() const {
    const int maxBlueprints = level ? level->maxBlueprints : 0;
    // With 10 in all, 6 released and 4 of them walking, this gives 10 + 4 - 6 = 8: four walking
    // and four to come.
    return maxBlueprints + static_cast<int>(activeBlueprints.size()) - blueprintCount;
}

void Generator::ShowSettleMarkers() {
    StartRoutine("CreateSettleMarkers", CreateSettleMarkers());
}

Routine Generator::CreateSettleMarkers() {
    // Real seconds, because scaled time stands still while the level is paused.
    co_await WaitRealSeconds(0.02);
    if (GetEngine().GetTime().TimeScale() != 0) co_return; // no longer paused
    for (const Ref<Blueprint>& blueprint : activeBlueprints)
        if (blueprint) blueprint->ShowSettleMarker();
}

void Generator::HideSettleMarkers() {
    for (const Ref<Blueprint>& blueprint : activeBlueprints)
        if (blueprint) blueprint->HideSettleMarker();
}

Vec3 Generator::SparkSpawnPosition() const {
    // Without a grid a cell counts as 1 high. A new spark then appears 2.1 above the generator and
    // rests at 1.2, a drop of 0.9.
    const float cell = grid ? grid->CellSize().y : 1.0f;
    return Object().transform.Position() + Vec3(0, 2.1f * cell, 0);
}

Vec3 Generator::SparkRestPosition() const {
    const float cell = grid ? grid->CellSize().y : 1.0f;
    return Object().transform.Position() + Vec3(0, 1.2f * cell, 0);
}

bool Generator::CountShown() const {
    return generatorCount && generatorCount->Object().ActiveSelf();
}

void Generator::ShowCount(int n) {
    // The count pictures must cover 0..maxBlueprints; a number without a picture
    // leaves the display as it is.
    if (generatorCount && n >= 0 && n < static_cast<int>(countImages.size()))
        generatorCount->SetSprite(countImages[n]);
}

} // namespace vx
