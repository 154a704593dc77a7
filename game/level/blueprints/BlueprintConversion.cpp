// Conversion into an upgrade by touch, and the discard.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Elevator.h"
#include "game/level/devices/Generator.h"
#include "game/level/effects/DiscardedBlueprint.h"

namespace vx {

bool Blueprint::TemplateCarries(const TemplateRef& upgrade, const TypeInfo& kind) {
    if (!upgrade) return false;
    const Json& root = upgrade->Root();
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) return false;
    for (const Json& component : root["components"]) {
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
        if (TypeRegistry::Instance().Find(component["type"].get<std::string>()) == &kind) return true;
    }
    return false;
}

void Blueprint::OnTouchDown() {
    if (!level || level->monoSpark) return;
    const TemplateRef upgrade = level->BlueprintSelected();
    if (!upgrade) return;                  // no toggle on, or no uses left
    if (IsCurrentUpgrade(upgrade)) return; // already of that kind
    if (upgradeIdle_)
        StartRoutine("UpgradeAfterFixedUpdate", UpgradeAfterFixedUpdate());
    else
        PlayMenuOverlay("blueprintUpgradeInvalid"); // busy, or already being converted
}

Routine Blueprint::UpgradeAfterFixedUpdate() {
    upgradeIdle_ = false; // a second touch now gets the refusal sound
    const TemplateRef upgrade = level->BlueprintSelected();
    // Converted after this step's decisions; while paused there is no step to wait for.
    if (GetEngine().GetTime().TimeScale() > 0) co_await NextStep();
    // Gone from play during that step (into an exit, out of bounds, scrapped):
    // nothing is left to convert and no use is spent.
    if (!upgrade || Object().PendingRemoval() || enteredExit_) co_return;
    level->DoUpgrade();
    ChangeBlueprint(upgrade);
}

void Blueprint::ChangeBlueprint(const TemplateRef& baseObject) {
    SceneObject* made =
        baseObject->Instantiate(GetEngine(), Object().Parent(), Object().transform.Position());
    Blueprint* next = made ? made->GetComponent<Blueprint>() : nullptr;
    if (!next) return;
    if (next->sprite && sprite) next->sprite->flipX = sprite->flipX;

    next->ready_ = ready_;
    next->idle_ = idle_;
    next->facing = facing;
    next->falling = falling;
    next->stepping = stepping;
    next->elevator = elevator;
    next->upgradeIdle_ = true;
    // A stall's SetReady belongs to this blueprint and goes with it: the new one
    // becomes ready when the stall would have ended.
    if (!ready_ && IsInvoking("SetReady")) {
        const double left = stallEnds_ - GetEngine().GetTime().TimeSinceStart();
        next->stallEnds_ = stallEnds_;
        next->Invoke("SetReady", static_cast<float>(std::max(0.0, left)));
    }

    if (moving) {
        next->currentDirection = currentDirection;
        next->secondaryDirection = secondaryDirection;
        next->currentSpeed = currentSpeed;
        next->RefreshCell();
        next->SettleToGrid(currentSpeed); // finishes the move into the same cell
        if (Elevator* ridden = elevator.Get()) {
            ridden->StopAllRoutines();
            ridden->SettleToGrid(currentSpeed); // rider and elevator arrive together
        }
    }
    PlayMenuOverlay("blueprintUpgrade");
    for (const char* name : {"walk", "fall", "conveyor"})
        next->SetAnimatorBool(name, GetAnimatorBool(name));
    if (settleMarker) next->UpgradeSettleMarker(settleMarker);
    if (Generator* generator = level ? level->generator.Get() : nullptr)
        generator->UpgradeActiveBlueprint(this, next);
    GetEngine().GetWorld().Remove(&Object());
}

void Blueprint::UpgradeSettleMarker(const Ref<SceneObject>& newSettleMarker) {
    settleMarker = newSettleMarker;
    if (SceneObject* marker = settleMarker.Get()) marker->SetParent(&Object(), true);
}

void Blueprint::SetDiscard() {
    discarding = true;
}

bool Blueprint::CheckDiscard() {
    return discarding && idle_ && upgradeIdle_ && !CheckUnblockable({});
}

void Blueprint::DoDiscard() {
    if (discardObject && grid) {
        SceneObject* wreck =
            discardObject->Instantiate(GetEngine(), &grid->Object(), Object().transform.Position());
        if (auto* discarded = wreck ? wreck->GetComponent<DiscardedBlueprint>() : nullptr)
            discarded->SetBlueprint(blueprintIndex);
    }
    ReturnSpark();
    if (Generator* generator = level ? level->generator.Get() : nullptr)
        generator->ReduceActiveBlueprints(this);
    PlayManagerSound("blueprintDiscard");
    GetEngine().GetWorld().Remove(&Object());
}

} // namespace vx
