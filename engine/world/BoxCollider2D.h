#pragma once
// A rectangle on its object for 2D queries and trigger contacts: `size` and
// `offset` in the object's local units, so the box moves, turns and scales with
// the object. Only enabled colliders on active objects take part.
//
// A trigger collider (isTrigger) reports contacts: in each simulation step,
// when it begins to overlap another collider, both objects receive the message
// "OnTriggerEnter2D" with the other collider as a Ref<BoxCollider2D>, e.g.
//   void OnTriggerEnter2D(Ref<BoxCollider2D> other);
//   t.Method("OnTriggerEnter2D", &Area::OnTriggerEnter2D);
// once per contact, until the two have separated again.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

/// An axis-aligned box in world units.
struct WorldBox {
    Vec2 min, max;
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class BoxCollider2D : public Component {
    VX_COMPONENT(BoxCollider2D, Component)
public:
    // Fields.
    Vec2 size{1, 1};
    Vec2 offset;
    bool isTrigger = false;

    // Lifecycle.
    /// Joins the 2D physics while enabled and active.
    void OnEnable() override;
    void OnDisable() override;

    // Geometry.
    /// Whether the world point lies inside the box (its edges included).
    bool OverlapPoint(Vec2 world) const;
    /// The smallest world-aligned box around the collider.
    WorldBox Bounds() const;
    /// The z of the collider's object: smaller is nearer the camera.
    float Depth() const;

    static void Describe(TypeBuilder<BoxCollider2D>& t) {
        t.Field("size", &BoxCollider2D::size);
        t.Field("offset", &BoxCollider2D::offset);
        t.Field("isTrigger", &BoxCollider2D::isTrigger);
    }
};

} // namespace vx
