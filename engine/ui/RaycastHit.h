#pragma once
// One thing under a screen point: the object hit, its layer (the UI's objects
// are on SceneObject::UI_LAYER), and whether it is a UI graphic or a 2D collider.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace vx {

struct RaycastHit {
    Ref<SceneObject> object;
    int layer = 0;
    bool ui = false;
    /// The canvas's sort order for UI hits.
    int sortingOrder = 0;
    /// Where the point lies in the world, for collider hits.
    Vec2 worldPoint;
};

/// Finds what lies under a screen point; the event system asks each raycaster in turn.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    /// Appends the hits at `screen`, topmost first.
    virtual void Raycast(Vec2 screen, std::vector<RaycastHit>& out) = 0;
};

} // namespace vx
