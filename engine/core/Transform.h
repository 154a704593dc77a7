#pragma once
// Position, rotation about z (degrees) and scale of a scene object, relative to
// its parent. World values compose through the parent chain; z adds up.

#include "engine/core/Math.h"

namespace vx {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    float localRotation = 0; // degrees, counter-clockwise
    Vec2 localScale{1, 1};

    Vec3 Position() const { return TransformParentPoint(localPosition); }
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;

    /// A point in this object's local space, in world space.
    Vec3 TransformPoint(Vec3 local) const;
    /// A world point, in this object's local space.
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    Vec3 TransformParentPoint(Vec3 p) const;
    SceneObject& owner_;
};

} // namespace vx
