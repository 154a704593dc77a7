#pragma once
// Something drawn over the world, straight onto the screen: the UI's canvases
// derive from it. Renderer2D draws the world through the main camera, then every
// active and enabled overlay in increasing OverlayOrder (equal orders in
// hierarchy order), each with the screen's device in screen pixels.

#include "engine/core/Component.h"
#include "engine/world/RenderDevice.h"

namespace vx {

class ScreenOverlay : public Component {
    VX_COMPONENT(ScreenOverlay, Component)
public:
    /// Overlays with higher orders draw later, on top.
    virtual int OverlayOrder() const { return 0; }
    /// Draws this frame's picture of the overlay. Runs in the drawing phase, after
    /// the world; leave the device's clip stack as it was found.
    virtual void DrawOverlay(RenderDevice& device) = 0;
};

} // namespace vx
