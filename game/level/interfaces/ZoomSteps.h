#pragma once
// What the level asks of the zoom button: to work out its zoom steps again when
// the camera's aspect ratio changes, and to frame the part of the level the
// player must see, clear of the bars along the screen's edges.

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

} // namespace vx
