#include "engine/ui/ColliderRaycaster.h"

#include "engine/core/Engine.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"

namespace vx {

void ColliderRaycaster::Raycast(Vec2 screen, std::vector<RaycastHit>& out) {
    // Never adds the physics system: without it there are no colliders to hit.
    auto* physics = engine_.FindSystem<Physics2D>();
    const Camera* camera = Camera::Main(engine_.GetWorld());
    if (!physics || !camera) return;
    const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (BoxCollider2D* collider : physics->OverlapScreenPoint(*camera, screen)) {
        SceneObject& object = collider->Object();
        out.push_back({Ref<SceneObject>(&object), object.layer, false, 0, world.XY()});
    }
}

} // namespace vx
