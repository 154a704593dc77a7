#pragma once
// What the level asks of the toolbar layout when the camera's aspect ratio
// changes: to lay the toolbar out again.

namespace vx {

class ToolbarResize {
public:
    virtual ~ToolbarResize() = default;
    virtual void Resize() = 0;
};

} // namespace vx
