#pragma once
// An orthographic camera looking along +z at the world's x/y plane. Its object's
// position is the centre of the view (a level's camera sits at z = -10) and its
// rotation about z turns the view. The view is `orthographicSize` world units
// from its centre to its top edge and fills the whole screen, so its half width
// is orthographicSize × Aspect().
//
// Screen points are pixels from the bottom left of the screen (as touches are
// given); their z is a distance along the view from the camera's plane.
// The main camera is the first active and enabled camera on an object tagged
// "MainCamera".

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/Affine2.h"

namespace vx {

class World;

/// A ray in world space.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

class Camera : public Component {
    VX_COMPONENT(Camera, Component)
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // Fields.
    float orthographicSize = 5; // half the view's height, world units
    Color backgroundColor{0.086f, 0.110f, 0.165f, 1};

    /// The main camera of the world, or nullptr.
    static Camera* Main(const World& world);

    // The view.
    /// Screen width / height (1 while the screen has no height).
    float Aspect() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    /// The view's half width and half height in world units.
    Vec2 HalfExtents() const { return {orthographicSize * Aspect(), orthographicSize}; }

    // Conversions.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// A ray from the camera's plane through the screen point, along the view.
    Ray ScreenPointToRay(Vec2 screen) const;
    /// World x/y to screen pixels, for drawing.
    Affine2 WorldToScreen() const;

    static void Describe(TypeBuilder<Camera>& t) {
        t.Field("orthographicSize", &Camera::orthographicSize);
        t.Field("backgroundColor", &Camera::backgroundColor);
    }

private:
    Vec2 ScreenSize() const;
};

} // namespace vx
