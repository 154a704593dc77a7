#pragma once
// 2D physics of the world layer: the enabled box colliders, the queries a touch
// needs (what lies under a point, a ray cast along the level plane) and the
// trigger contacts of each simulation step (EngineSystem::AfterFixedUpdate).
//
// Query results are ordered frontmost first: the collider whose object is
// nearest the camera (smallest z; the camera sits at negative z looking towards
// +z), and among equal z the one later in hierarchy order (a child after its
// parent, a later sibling after an earlier one). So a blueprint under the finger
// wins over a large panel collider behind it.
//
// The first collider to be enabled adds the system to the engine (WorldSystems.h).

#include <limits>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {

class BoxCollider2D;
class Camera;
class Engine;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr; // valid during the current frame
    Vec2 point;                        // where the ray enters the collider
    float distance = 0;                // along the ray from its origin
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public EngineSystem {
public:
    /// Two colliders touch only when they overlap by more than this (world units),
    /// so that boxes on neighbouring cells do not touch through rounding.
    static constexpr float CONTACT_SLOP = 1e-4f;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// The engine's 2D physics, added on first use.
    static Physics2D& Of(Engine& engine);

    /// Whether queries find trigger colliders too (they do by default).
    bool queriesHitTriggers = true;

    void Add(BoxCollider2D* collider);
    void Remove(BoxCollider2D* collider);

    // Queries.
    /// Every collider containing the world point, frontmost first.
    std::vector<BoxCollider2D*> OverlapPointAll(Vec2 point) const;
    BoxCollider2D* OverlapPoint(Vec2 point) const;
    /// The first collider along the ray: nearest along it, then frontmost. A zero
    /// direction (a camera ray seen on the plane it looks at) finds the collider
    /// under the origin. A ray starting inside a collider hits it at distance 0.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE) const;
    /// Raycast with a 3D ray (a camera ray) projected onto the x/y plane.
    RaycastHit2D RaycastProjected(Vec3 origin, Vec3 direction, float distance = INFINITE_DISTANCE) const;
    /// Every collider under a screen point (pixels from the bottom left) seen
    /// through `camera`, frontmost first.
    std::vector<BoxCollider2D*> OverlapScreenPoint(const Camera& camera, Vec2 screen) const;

    /// Trigger contacts of the step just simulated.
    void AfterFixedUpdate(Engine& engine) override;

private:
    struct Contact {
        Ref<BoxCollider2D> trigger, other;
    };
    std::vector<BoxCollider2D*> Live() const;
    void FindContacts(const std::vector<BoxCollider2D*>& live, std::vector<Contact>& out) const;
    bool WasTouching(const Contact& c) const;

    std::vector<Ref<BoxCollider2D>> colliders_;
    std::vector<Contact> contacts_;
};

/// What the UI event system asks: every collider under a screen point seen
/// through `camera`, frontmost first; nothing while the engine has no 2D
/// physics yet. It never adds a system, so it is safe inside another system's
/// hook (the event system runs in EngineSystem::BeginFrame).
std::vector<BoxCollider2D*> CollidersAtScreenPoint(Engine& engine, const Camera& camera, Vec2 screen);

} // namespace vx
