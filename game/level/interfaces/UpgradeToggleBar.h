#pragma once
// What the level asks of the blueprint toggles (upgrade mode's selection bar).

namespace vx {

class UpgradeToggleBar {
public:
    virtual ~UpgradeToggleBar() = default;
    /// The upgrade index of the toggle that is on, or -1.
    virtual int BlueprintSelected() const = 0;
    /// Redraws the counts.
    virtual void Refresh() = 0;
    /// Lays the bar out for the current aspect ratio.
    virtual void ResetPositions() = 0;
};

} // namespace vx
