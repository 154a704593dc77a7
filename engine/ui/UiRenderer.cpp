/*
 * Lays out a canvas, collects its graphics and paints them through a painter that batches quads by
 * texture. Draw repeats this for each canvas in sort order and adds up the counts.
 */
#include "engine/ui/UiRenderer.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"

namespace vx::UiRenderer {

Stats DrawCanvas(Canvas& canvas, RenderDevice& device) {
    Stats stats;
    UiPainter painter(device);
    canvas.EnsureLayout();
    painter.SetCanvasScale(canvas.ScaleFactor());
    std::vector<CanvasWalker::GraphicVisit> graphics;
    CanvasWalker::Collect(canvas, graphics);
    for (const auto& g : graphics)
        if (g.groups.alpha > 0) g.graphic->Paint(painter, *g.rect, g.groups.alpha);
    // The painter's destructor would send the last batch too, but only after DrawCalls had been
    // read below.
    painter.Flush();
    stats.canvases = 1;
    // Counts the collected graphics, including those skipped for zero alpha.
    stats.graphics = static_cast<int>(graphics.size());
    stats.quads = painter.QuadCount();
    stats.drawCalls = painter.DrawCalls();
    return stats;
}

Stats Draw(World& world, RenderDevice& device) {
    Stats total;
    for (Canvas* canvas : CanvasWalker::SortedCanvases(world)) {
        Stats s = DrawCanvas(*canvas, device);
        total.canvases += s.canvases, total.graphics += s.graphics;
        total.quads += s.quads, total.drawCalls += s.drawCalls;
    }
    return total;
}

} // namespace vx::UiRenderer
