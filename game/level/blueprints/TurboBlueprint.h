#pragma once
// The upgrade that walks against conveyors and runs off edges diagonally. It
// rides a conveyor that runs its way at conveyorSpeed, walks against one that
// runs the other way at againstConveyorSpeed (stepping up at its end where it
// can), and is carried back by it only when it is blocked and cannot step. It is
// not discarded while on a conveyor.

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class TurboBlueprint : public Blueprint {
    VX_COMPONENT(TurboBlueprint, Blueprint)
public:
    float againstConveyorSpeed = 1; // cells per second against a conveyor

    // Overrides, in slot order.
    /// 6. Against the conveyor below where it can, else the base.
    void IdleActions() override;
    /// 16. The first cell of a fall goes forward and down at walking speed where both are free.
    void DoFall() override;
    /// 21. A conveyor running its way; one running against it only when blocked and unable to step.
    bool CheckOnConveyor() override;
    /// 25. The template carries a TurboBlueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;
    /// 26. The base, and no conveyor below.
    bool CheckDiscard() override;

    // Added virtual operations, after the base slots.
    /// The conveyor below runs against it and the way ahead is free.
    virtual bool CheckAgainstConveyor();
    virtual void DoAgainstConveyor();

    static void Describe(TypeBuilder<TurboBlueprint>& t);
};

} // namespace vx
