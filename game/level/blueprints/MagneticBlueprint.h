#pragma once
// The upgrade that clings to metal directly above it and moves along it forward
// without falling; under a metal conveyor it is carried by the conveyor's
// underside, which runs the opposite way to its top. When the metal ends or the
// way ahead is blocked, the basic cycle takes over (and it falls where there is
// no floor).

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class MagneticBlueprint : public Blueprint {
    VX_COMPONENT(MagneticBlueprint, Blueprint)
public:
    float magneticSpeed = 1.5f; // cells per second along the metal

    // Overrides, in slot order.
    /// 5. A ride under a metal conveyor, else a move along the metal, else the base.
    void ForcedActions() override;
    /// 25. The template carries a MagneticBlueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;

    // Added virtual operations, after the base slots.
    /// Metal above and the way ahead free.
    virtual bool CheckMagnetic();
    virtual void DoMagnetic();
    /// Metal above that is a conveyor.
    virtual bool CheckOnMagneticConveyor();
    /// Faces the way the conveyor's underside runs.
    virtual void DoOnMagneticConveyor();
    /// The cell the underside runs towards is free.
    virtual bool CheckMagneticConveyorMove();
    virtual void DoMagneticConveyorMove();

    static void Describe(TypeBuilder<MagneticBlueprint>& t);
};

} // namespace vx
