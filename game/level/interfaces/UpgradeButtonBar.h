#pragma once
// What the level asks of the blueprint buttons (deploy mode: one button per
// upgrade, and the discard button).

namespace vx {

class UpgradeButtonBar {
public:
    virtual ~UpgradeButtonBar() = default;
    virtual void Refresh() = 0;
    virtual void ResetPositions() = 0;
    /// Locks (true) or unlocks the upgrade buttons; unlocked ones with uses left are pressable.
    virtual void Disable(bool disabled) = 0;
    virtual void DisableDiscard(bool disabled) = 0;
};

} // namespace vx
