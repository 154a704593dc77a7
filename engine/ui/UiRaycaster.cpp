/*
 * Walks canvases and their graphics backwards through the drawing order and appends a hit for each
 * graphic that passes the tests, so hits come topmost first. Entries already in the output list
 * are kept.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vx {

void UiRaycaster::Raycast(Vec2 screen, std::vector<RaycastHit>& out) {
    std::vector<Canvas*> canvases = CanvasWalker::SortedCanvases(world_);
    std::vector<CanvasWalker::GraphicVisit> graphics;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        (*c)->EnsureLayout();
        graphics.clear();
        CanvasWalker::Collect(**c, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!g->graphic->RaycastTarget() || !g->groups.blocksRaycasts) continue;
            Vec2 local;
            // ScreenToLocal fills `local`, so it has to run before the rectangle test; if it
            // returns false, the graphic counts as missed.
            if (!g->rect->ScreenToLocal(screen, local) || !g->rect->ComputeRect().Contains(local)) continue;
            if (!g->graphic->HitsPoint(*g->rect, local)) continue;
            SceneObject& object = g->rect->Object();
            out.push_back({Ref<SceneObject>(&object), object.layer, true, (*c)->SortingOrder(), {}});
        }
    }
}

} // namespace vx
