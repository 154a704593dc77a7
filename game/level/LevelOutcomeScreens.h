#pragma once
// The two screens that end a level: the win screen and the menu overlay in its
// fail form.

namespace vx {

class WinScreen {
public:
    virtual ~WinScreen() = default;
    /// Runs the win screen.
    virtual void Win() = 0;
};

class FailResetMenu {
public:
    virtual ~FailResetMenu() = default;
    /// Opens the menu in its fail form with the fail-reset button; it takes focus itself.
    virtual void OpenFailReset() = 0;
};

} // namespace vx
