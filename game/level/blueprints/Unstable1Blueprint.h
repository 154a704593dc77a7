#pragma once
// A faulty hover: it carries on one cell into the air past an edge before it
// falls, rises up and forward in rising air, and drifts forward while sinking in
// water.

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class Unstable1Blueprint : public Blueprint {
    VX_COMPONENT(Unstable1Blueprint, Blueprint)
public:
    float hoverSpeed = 1.5f; // cells per second
    float riseSpeed = 1;     // kept for the template; the rise always goes at hoverSpeed

    // Overrides, in slot order.
    /// 6. A rise first; then, while still idle, a hover, else the base.
    void IdleActions() override;
    /// 15. The base, unless it can hover or rise.
    bool CheckFall() override;
    /// 16. In water with the way forward and down free: sinks diagonally forward.
    void DoFall() override;
    /// 25. The template carries an Unstable1Blueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;

    // Added virtual operations, after the base slots.
    /// Just off an edge (floor behind and below), nothing below, no elevator, the way ahead free.
    virtual bool CheckHover();
    virtual void DoHover();
    /// In rising air with room above, ahead and above ahead.
    virtual bool CheckRise();
    /// Up and forward at hoverSpeed.
    virtual void DoRise();

    static void Describe(TypeBuilder<Unstable1Blueprint>& t);
};

} // namespace vx
