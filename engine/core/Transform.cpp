/*
 * Composes an object's local position, rotation and scale with those of its parents by recursion
 * up the chain. Nothing is cached, so a change to an ancestor shows in the next call. World to
 * local undoes the same steps in reverse, outermost parent first.
 */
#include "engine/core/Transform.h"

#include <numbers>

#include "engine/core/SceneObject.h"

namespace vx {

namespace {
// Scale, then rotation, then translation. With scale (2, 1), 90 degrees and position (5, 0), the
// point (1, 0) becomes (2, 0), then (0, 2) and at last (5, 2).
Vec3 ApplyLocal(const Transform& t, Vec3 p) {
    float rad = t.localRotation * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
    return {t.localPosition.x + c * x - s * y, t.localPosition.y + s * x + c * y, t.localPosition.z + p.z};
}

Vec3 InvertLocal(const Transform& t, Vec3 p) {
    float rad = -t.localRotation * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    float x = p.x - t.localPosition.x, y = p.y - t.localPosition.y;
    float rx = c * x - s * y, ry = s * x + c * y;
    // An axis with zero scale has no inverse; it gives 0 instead of a division by zero.
    return {t.localScale.x != 0 ? rx / t.localScale.x : 0, t.localScale.y != 0 ? ry / t.localScale.y : 0,
            p.z - t.localPosition.z};
}
} // namespace

Vec3 Transform::TransformParentPoint(Vec3 p) const {
    const SceneObject* parent = owner_.Parent();
    return parent ? parent->transform.TransformPoint(p) : p;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return TransformParentPoint(ApplyLocal(*this, local));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const SceneObject* parent = owner_.Parent();
    Vec3 inParent = parent ? parent->transform.InverseTransformPoint(world) : world;
    return InvertLocal(*this, inParent);
}

void Transform::SetPosition(Vec3 world) {
    const SceneObject* parent = owner_.Parent();
    localPosition = parent ? parent->transform.InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    const SceneObject* parent = owner_.Parent();
    return localRotation + (parent ? parent->transform.Rotation() : 0.0f);
}

// Angles are not wrapped to a full turn: 10 degrees under a parent at 350 stores -340.
void Transform::SetRotation(float worldDegrees) {
    const SceneObject* parent = owner_.Parent();
    localRotation = worldDegrees - (parent ? parent->transform.Rotation() : 0.0f);
}

Vec2 Transform::LossyScale() const {
    const SceneObject* parent = owner_.Parent();
    Vec2 ps = parent ? parent->transform.LossyScale() : Vec2{1, 1};
    return {ps.x * localScale.x, ps.y * localScale.y};
}

} // namespace vx
