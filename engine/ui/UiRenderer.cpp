#include "engine/ui/UiRenderer.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"

namespace vx::UiRenderer {

Stats Draw(World& world, RenderDevice& device) {
    Stats stats;
    UiPainter painter(device);
    std::vector<CanvasWalker::GraphicVisit> graphics;
    for (Canvas* canvas : CanvasWalker::SortedCanvases(world)) {
        canvas->EnsureLayout();
        painter.SetCanvasScale(canvas->ScaleFactor());
        graphics.clear();
        CanvasWalker::Collect(*canvas, graphics);
        for (const auto& g : graphics) {
            if (g.groups.alpha <= 0) continue;
            g.graphic->Paint(painter, *g.rect, g.groups.alpha);
        }
        ++stats.canvases;
        stats.graphics += static_cast<int>(graphics.size());
    }
    painter.Flush();
    stats.quads = painter.QuadCount();
    stats.drawCalls = painter.DrawCalls();
    return stats;
}

} // namespace vx::UiRenderer
