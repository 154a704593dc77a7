#pragma once
// What the level asks of the menu overlay once a test can no longer be won: to
// open in its fail form, one of the two screens that end a level (the other is
// WinScreen.h).

namespace vx {

class FailResetMenu {
public:
    virtual ~FailResetMenu() = default;
    /// Opens the menu in its fail form with the fail-reset button; it takes focus itself.
    virtual void OpenFailReset() = 0;
};

} // namespace vx
