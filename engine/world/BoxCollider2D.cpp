/*
 * Keeps a box registered with the 2D physics while it is enabled and answers geometry queries
 * through the object's transform. Points are tested in local space, where the box is upright;
 * bounds come from its corners in world space.
 */
#include "engine/world/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/world/Physics2D.h"

namespace vx {

VX_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::OnEnable() {
    Physics2D::Of(GetEngine()).Add(this);
}

void BoxCollider2D::OnDisable() {
    if (auto* physics = GetEngine().FindSystem<Physics2D>()) physics->Remove(this);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    // An object scaled to nothing in one direction holds no area (and its
    // inverse would put every point inside).
    const Vec2 scale = Object().transform.LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    Vec3 local = Object().transform.InverseTransformPoint({world, Object().transform.Position().z});
    // The absolute value makes a negative size cover the same area as a positive one.
    Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    return std::abs(local.x - offset.x) <= half.x && std::abs(local.y - offset.y) <= half.y;
}

WorldBox BoxCollider2D::Bounds() const {
    const Transform& t = Object().transform;
    const Vec2 half = size * 0.5f;
    WorldBox box;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks right or left, bit 1 top or bottom: with positive sizes, i = 2 is the
        // top left corner.
        Vec2 corner{offset.x + (i & 1 ? half.x : -half.x), offset.y + (i & 2 ? half.y : -half.y)};
        Vec2 w = t.TransformPoint({corner, 0}).XY();
        if (i == 0) box = {w, w};
        box.min = {std::min(box.min.x, w.x), std::min(box.min.y, w.y)};
        box.max = {std::max(box.max.x, w.x), std::max(box.max.y, w.y)};
    }
    return box;
}

float BoxCollider2D::Depth() const {
    return Object().transform.Position().z;
}

} // namespace vx
