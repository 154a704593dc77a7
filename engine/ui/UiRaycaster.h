#pragma once
// Hits UI graphics under a screen point, topmost first: canvases from the
// highest sort order down, and inside a canvas the reverse of drawing order. A
// graphic is hit when it is a raycast target, no canvas group above stops
// raycasts, the point lies in its rectangle (rotation and scale included) and
// the graphic itself agrees (an image's alpha threshold).

#include "engine/ui/RaycastHit.h"

namespace vx {

class World;

class UiRaycaster : public PointerRaycaster {
public:
    explicit UiRaycaster(World& world) : world_(world) {}
    void Raycast(Vec2 screen, std::vector<RaycastHit>& out) override;

private:
    World& world_;
};

} // namespace vx
