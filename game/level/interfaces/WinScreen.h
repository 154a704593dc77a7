#pragma once
// What the level asks of the win screen, one of the two screens that end a
// level (the other is FailResetMenu.h).

namespace vx {

class WinScreen {
public:
    virtual ~WinScreen() = default;
    /// Runs the win screen.
    virtual void Win() = 0;
};

} // namespace vx
