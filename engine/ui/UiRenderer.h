#pragma once
// Draws every canvas over what is already on the screen: canvases in sort
// order, each laid out first, its graphics in drawing order (CanvasWalker.h).

namespace vx {

class RenderDevice;
class World;

namespace UiRenderer {

struct Stats {
    int canvases = 0, graphics = 0, quads = 0, drawCalls = 0;
};

Stats Draw(World& world, RenderDevice& device);

} // namespace UiRenderer
} // namespace vx
