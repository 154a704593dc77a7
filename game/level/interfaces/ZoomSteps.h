#pragma once
// What the level asks of the zoom button when the camera's aspect ratio
// changes: to work out its zoom steps again.

namespace vx {

class ZoomSteps {
public:
    virtual ~ZoomSteps() = default;
    virtual void CalculateSizes() = 0;
};

} // namespace vx
