/*
 * Converts between screen pixels and world units for an orthographic view. The conversions share
 * one scale, PixelsPerUnit, and one centre, the object's position; offsets turn with the camera's
 * rotation on the way to the world and against it on the way to the screen. WorldToScreen and
 * WorldToScreenPoint describe the same x/y mapping, so they must change together.
 */
#include "engine/world/Camera.h"

#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace vx {

VX_REGISTER_COMPONENT(Camera)

namespace {
// Positive angles turn x towards y: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
} // namespace

Camera* Camera::Main(const World& world) {
    for (SceneObject* o : world.FindAllWithTag(MAIN_CAMERA_TAG))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

Vec2 Camera::ScreenSize() const {
    const Input& input = GetEngine().GetInput();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float Camera::Aspect() const {
    const Vec2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::PixelsPerUnit() const {
    const Vec2 s = ScreenSize();
    // A screen 1080 pixels high with size 5 gives 108. A size of zero or less gives 0, which must
    // not be divided by.
    return orthographicSize > 0 ? s.y / (2 * orthographicSize) : 0.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 s = ScreenSize();
    const float ppu = PixelsPerUnit();
    // Without a usable scale, every screen point maps to the camera's position.
    if (ppu <= 0) return Object().transform.Position();
    const Vec2 fromCentre{(screen.x - s.x * 0.5f) / ppu, (screen.y - s.y * 0.5f) / ppu};
    const Vec3 eye = Object().transform.Position();
    const Vec2 world = eye.XY() + Rotate(fromCentre, Object().transform.Rotation());
    return {world.x, world.y, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 s = ScreenSize();
    const Vec3 eye = Object().transform.Position();
    const Vec2 fromCentre = Rotate(world.XY() - eye.XY(), -Object().transform.Rotation()) * PixelsPerUnit();
    return {s.x * 0.5f + fromCentre.x, s.y * 0.5f + fromCentre.y, world.z - eye.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint({screen, 0}), {0, 0, 1}};
}

Affine2 Camera::WorldToScreen() const {
    const Vec2 s = ScreenSize();
    const Vec3 eye = Object().transform.Position();
    const float ppu = PixelsPerUnit();
    // The axes are one world unit along x and y, in pixels.
    const Vec2 xAxis = Rotate({ppu, 0}, -Object().transform.Rotation());
    const Vec2 yAxis = Rotate({0, ppu}, -Object().transform.Rotation());
    // screen = centre + R(-rot)·(world - eye)·ppu
    const Vec2 origin = Vec2{s.x * 0.5f, s.y * 0.5f} - (xAxis * eye.x + yAxis * eye.y);
    return Affine2::FromAxes(origin, xAxis, yAxis);
}

} // namespace vx
