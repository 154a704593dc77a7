#pragma once
// Draws canvases over what is already on the screen: each canvas is laid out
// first, then its graphics are painted in drawing order (CanvasWalker.h). The
// world's renderer draws each canvas as a screen overlay; Draw does all of
// them at once, in sort order, for tools and benchmarks.

namespace vx {

class Canvas;
class RenderDevice;
class World;

namespace UiRenderer {

struct Stats {
    int canvases = 0, graphics = 0, quads = 0, drawCalls = 0;
};

Stats DrawCanvas(Canvas& canvas, RenderDevice& device);
Stats Draw(World& world, RenderDevice& device);

} // namespace UiRenderer
} // namespace vx
