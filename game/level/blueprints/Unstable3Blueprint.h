#pragma once
// A faulty basic blueprint that ignores exits, elevators and conveyors: it walks
// over a waiting exit, stands on a free elevator without riding it, is not moved
// by conveyors, never splashes and always lands loudly.

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class Unstable3Blueprint : public Blueprint {
    VX_COMPONENT(Unstable3Blueprint, Blueprint)
public:
    // Overrides, in slot order.
    /// 8. Always false.
    bool CheckExit() override;
    /// 15. The base, unless a free elevator stands below.
    bool CheckFall() override;
    /// 16. The base, drawn as a fall also when sinking.
    void DoFall() override;
    /// 17. Always false.
    bool CheckOnElevator() override;
    /// 21. Always false.
    bool CheckOnConveyor() override;
    /// 25. The template carries an Unstable3Blueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;
    /// 27. The landing at full volume, in water and rising air too.
    void CheckLandSound() override;
    /// 28. Nothing.
    void CheckSplash() override;
};

} // namespace vx
