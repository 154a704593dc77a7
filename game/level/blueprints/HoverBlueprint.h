#pragma once
// The upgrade that flies level over gaps instead of falling, and rises in rising
// air and water. Walking off an edge it flies on at hoverSpeed while the cell
// ahead is free; blocked in mid-air it falls, and once falling it neither hovers
// nor rises until it has landed. It is neither converted nor discarded while it
// hovers or rises.

#include "game/level/blueprints/Blueprint.h"

namespace vx {

class HoverBlueprint : public Blueprint {
    VX_COMPONENT(HoverBlueprint, Blueprint)
public:
    float hoverSpeed = 1.5f; // cells per second, level and diagonal flight
    float riseSpeed = 1;     // cells per second, straight up

    // Overrides, in slot order.
    /// 6. A rise first; then, while still idle, a hover, else the base.
    void IdleActions() override;
    /// 15. The base, unless it can hover or rise.
    bool CheckFall() override;
    /// 25. The template carries a HoverBlueprint.
    bool IsCurrentUpgrade(const TemplateRef& upgrade) override;
    /// 26. The base, unless it can hover or rise.
    bool CheckDiscard() override;

    // Added virtual operations, after the base slots.
    /// Not falling, nothing below, no elevator to board, the way ahead free.
    virtual bool CheckHover();
    virtual void DoHover();
    /// Not falling, nothing below, no elevator to board, room above (and above the
    /// cell ahead when that is free), in rising air or in water under water.
    virtual bool CheckRise();
    /// Up and forward when both are free, otherwise straight up.
    virtual void DoRise();

    static void Describe(TypeBuilder<HoverBlueprint>& t);
};

} // namespace vx
