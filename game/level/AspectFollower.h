#pragma once
// A control that lays itself out again when the camera's aspect ratio changes:
// the zoom button (its zoom steps) and the toolbar layout.

namespace vx {

class ZoomSteps {
public:
    virtual ~ZoomSteps() = default;
    virtual void CalculateSizes() = 0;
};

class ToolbarResize {
public:
    virtual ~ToolbarResize() = default;
    virtual void Resize() = 0;
};

} // namespace vx
