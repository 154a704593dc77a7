#include "game/level/blueprints/BridgeBlueprint.h"

#include "engine/core/Engine.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"

namespace vx {

VX_REGISTER_COMPONENT(BridgeBlueprint)

void BridgeBlueprint::Describe(TypeBuilder<BridgeBlueprint>& t) {
    t.Field("bridgeObject", &BridgeBlueprint::bridgeObject);
}

void BridgeBlueprint::ForcedActions() {
    if (CheckBridge()) {
        StartBridge();
        return;
    }
    Blueprint::ForcedActions();
    // Landed in an unblockable cell: the fall that would have made the bridge is
    // over, so the next bridge waits for the next fall instead of forming in the
    // first ordinary cell it walks into.
    if (!falling) bridging = false;
}

void BridgeBlueprint::DoFall() {
    bridging = !falling; // only the first step of a fall
    Blueprint::DoFall();
}

bool BridgeBlueprint::IsCurrentUpgrade(const TemplateRef& upgrade) {
    return TemplateCarries(upgrade, BridgeBlueprint::StaticType());
}

bool BridgeBlueprint::CheckBridge() {
    return bridging && !CheckUnblockable({});
}

void BridgeBlueprint::StartBridge() {
    SetReady(false);
    SetIdle(false);
    SetUpgradeIdle(false);
    facing = RIGHT; // the bridge animation is always drawn unmirrored
    SetAnimation("bridge");
    PlayManagerSound("blueprintBridge");
}

void BridgeBlueprint::DoBridge() {
    if (Object().PendingRemoval()) return;
    if (bridgeObject && grid)
        bridgeObject->Instantiate(GetEngine(), &grid->Object(), Object().transform.Position());
    if (Generator* generator = level ? level->generator.Get() : nullptr)
        generator->ReduceActiveBlueprints(this);
    // A deployed bridge hands its spark back, as a blueprint leaving the level does.
    const bool failed = level && level->CheckFailReset();
    if (!failed && level && level->monoSpark) ReturnSpark();
    GetEngine().GetWorld().Remove(&Object());
}

} // namespace vx
