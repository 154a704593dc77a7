#pragma once
// Lets pointer events reach objects with 2D colliders: the colliders under a
// screen point seen through the main camera, frontmost first, after the UI.
// Finds nothing while the world has no camera or no colliders.

#include "engine/ui/RaycastHit.h"

namespace vx {

class Engine;

class ColliderRaycaster : public PointerRaycaster {
public:
    explicit ColliderRaycaster(Engine& engine) : engine_(engine) {}
    void Raycast(Vec2 screen, std::vector<RaycastHit>& out) override;

private:
    Engine& engine_;
};

} // namespace vx
