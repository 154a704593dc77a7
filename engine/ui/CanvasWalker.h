#pragma once
// The UI in drawing order: root canvases by sort order (equal orders in
// hierarchy order), and inside each canvas its objects parents first, children
// in sibling order. Hit tests run the same order backwards: what is drawn last
// is on top. Inactive objects and disabled graphics are skipped.

#include <functional>
#include <vector>

#include "engine/ui/CanvasGroup.h"

namespace vx {

class Canvas;
class Graphic;
class RectTransform;
class World;

namespace CanvasWalker {

/// Active root canvases, lowest sort order first.
std::vector<Canvas*> SortedCanvases(const World& world);

struct GraphicVisit {
    Graphic* graphic;
    RectTransform* rect;
    CanvasGroup::Combined groups;
};

/// Every enabled graphic of the canvas's tree in drawing order.
void Collect(Canvas& canvas, std::vector<GraphicVisit>& out);

} // namespace CanvasWalker
} // namespace vx
