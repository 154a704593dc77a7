#pragma once
// What the level asks of the command buttons (command mode).

namespace vx {

class CommandButtonBar {
public:
    virtual ~CommandButtonBar() = default;
    virtual void Disable(bool disabled) = 0;
};

} // namespace vx
