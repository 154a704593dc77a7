#pragma once
// What the office asks of the transition overlay (the persistent object tagged
// "TransitionCanvas") besides changing scenes: to show its "Saving" indicator
// for a moment after an answer was recorded (the file is already written). The
// overlay implements this next to its Component base; without one nothing shows.

namespace vx {

class SavingIndicator {
public:
    virtual ~SavingIndicator() = default;
    /// Shows "Saving" for the overlay's usual moment; writes nothing.
    virtual void ShowSaving() = 0;
};

} // namespace vx
