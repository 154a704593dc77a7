#pragma once
// The upgrade that turns into a bridge one cell below the edge it walks off: at
// its first decision after a fall has begun (landed or not) it stops, plays the
// bridge animation and, when that animation's state is left (BridgeCompleted),
// leaves a Bridge in its cell and is gone. In an unblockable cell it falls on
// and can only bridge after landing and beginning another fall.

#include "engine/assets/Template.h"
#include "game/level/blueprints/Blueprint.h"

namespace vx {

class BridgeBlueprint : public Blueprint {
    VX_COMPONENT(BridgeBlueprint, Blueprint)
public:
    TemplateRef bridgeObject; // the Bridge left behind
    bool bridging = false;    // a fall has just begun

    // Overrides, in slot order.
    /// 5. StartBridge instead of anything else when CheckBridge holds; a landing
    /// (in an unblockable cell) ends `bridging`.
    void ForcedActions() override;
    /// 16. Notes whether this fall starts now, then the base fall.
    void DoFall() override;
    /// 25. The template carries a BridgeBlueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;

    // Own operations.
    /// A fall has just begun and the own cell is not unblockable.
    bool CheckBridge();
    /// Stops (not ready, not convertible) and plays the bridge animation, drawn unmirrored.
    void StartBridge();
    /// The bridge animation has ended: the bridge takes the blueprint's place.
    void DoBridge();

    static void Describe(TypeBuilder<BridgeBlueprint>& t);
};

} // namespace vx
