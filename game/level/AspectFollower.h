#pragma once
// A control that lays itself out again when the camera's aspect ratio changes:
// the zoom button (its zoom steps) and the toolbar layout.

#include "engine/world/RenderDevice.h"

namespace vx {

/// Screen pixels along each edge of the screen that the level's bars cover.
struct ScreenInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
};

class ZoomSteps {
public:
    virtual ~ZoomSteps() = default;
    virtual void CalculateSizes() = 0;
    /// Chooses the view that shows `area` (a world rectangle) whole and clear
    /// of the screen's `covered` edges: the closest zoom level at which it fits,
    /// the camera put where it is seen best; the whole level when none does.
    virtual void FrameArea(Rect area, ScreenInsets covered) = 0;
};

class ToolbarResize {
public:
    virtual ~ToolbarResize() = default;
    virtual void Resize() = 0;
};

} // namespace vx
