/*
 * Lists the root canvases in sort order and flattens a canvas's tree into graphics with their
 * combined group state. Visit hands each object's state down to its children, so the parents need
 * not be walked again for each graphic. Collect appends to the caller's list without clearing it,
 * so several canvases can share one list.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vx::CanvasWalker {
namespace {

// Follows the rules of CanvasGroup::For, but starts from the parent's combined state. Without an
// enabled group that state passes through unchanged.
CanvasGroup::Combined Apply(const SceneObject& object, CanvasGroup::Combined above) {
    CanvasGroup::Combined own;
    bool any = false, ignoreAbove = false;
    for (const auto& c : object.Components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->Enabled()) continue;
        any = true;
        own.alpha *= g->alpha;
        own.interactable = own.interactable && g->interactable;
        own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
        ignoreAbove = ignoreAbove || g->ignoreParentGroups;
    }
    if (!any) return above;
    if (ignoreAbove) return own;
    return {above.alpha * own.alpha, above.interactable && own.interactable,
            above.blocksRaycasts && own.blocksRaycasts};
}

void Visit(SceneObject& object, CanvasGroup::Combined above, std::vector<GraphicVisit>& out) {
    if (!object.ActiveInHierarchy()) return;
    auto* rect = object.GetComponent<RectTransform>();
    // An object without a rectangle ends the walk for everything below it, as an inactive one
    // does.
    if (!rect) return;
    CanvasGroup::Combined groups = Apply(object, above);
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (Graphic* g = AsGraphic(c.get())) out.push_back({g, rect, groups});
    }
    for (const auto& child : object.Children())
        Visit(*child, groups, out);
}

} // namespace

std::vector<Canvas*> SortedCanvases(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindComponents<Canvas>()) {
        if (!c->Enabled()) continue;
        auto* rect = c->GetComponent<RectTransform>();
        if (rect && !rect->ParentRect()) roots.push_back(c);
    }
    // The sort must be stable, or canvases of equal order could swap places.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void Collect(Canvas& canvas, std::vector<GraphicVisit>& out) {
    Visit(canvas.Object(), {}, out);
}

} // namespace vx::CanvasWalker
