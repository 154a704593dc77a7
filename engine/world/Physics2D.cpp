/*
 * Keeps the enabled colliders as weak references and answers point, ray and trigger questions from
 * a list filtered afresh each time. Point and ray queries gather their hits, then sort them with
 * one shared rule, so the front collider is the same whichever way it is asked for. Trigger
 * contacts are found by comparing pairs of axis-aligned boxes once per simulation step. The pairs
 * of the previous step are kept so that only new ones are announced. Nothing is sent when a pair
 * parts.
 */
#include "engine/world/Physics2D.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSystems.h"

namespace vx {

namespace {
// Sibling indices from the root down: hierarchy order is their lexicographic
// order, an ancestor coming before everything below it.
std::vector<int> HierarchyPath(const SceneObject& o) {
    std::vector<int> path;
    for (const SceneObject* p = &o; p; p = p->Parent())
        path.push_back(p->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Depth, path and component index are worked out once per collider, since the comparison runs many
// times and each path means a climb to the root.
void SortFrontmostFirst(std::vector<BoxCollider2D*>& colliders) {
    struct Keyed {
        BoxCollider2D* collider;
        float depth;
        std::vector<int> path;
        int order; // on the same object: the later component wins
    };
    std::vector<Keyed> keyed;
    for (BoxCollider2D* c : colliders) {
        const auto& comps = c->Object().Components();
        int order = static_cast<int>(
            std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }) -
            comps.begin());
        keyed.push_back({c, c->Depth(), HierarchyPath(c->Object()), order});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        // With equal depth, paths {0,2}, {0,2,1} and {0,3} sort as {0,3}, {0,2,1}, {0,2}: the
        // later sibling first, then the child, then its parent.
        if (a.path != b.path) return a.path > b.path;
        return a.order > b.order;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        colliders[i] = keyed[i].collider;
}

// Strict on both axes: boxes sharing the edge x = 1 give 1 < 1 - 0.0001, which is false, so
// neighbours do not touch.
bool Overlap(const WorldBox& a, const WorldBox& b) {
    const float s = Physics2D::CONTACT_SLOP;
    return a.min.x < b.max.x - s && b.min.x < a.max.x - s && a.min.y < b.max.y - s && b.min.y < a.max.y - s;
}

// Where a ray (origin + t·direction, t in [0, maxT]) enters a collider's box,
// worked out in the collider's local space so that turned and scaled boxes are
// exact. Negative when it misses.
float EntryParameter(const BoxCollider2D& c, Vec2 origin, Vec2 direction, float maxT) {
    const Transform& t = c.Object().transform;
    const Vec2 scale = t.LossyScale();
    // A zero scale has no inverse, so this must come before the points are taken into local space.
    if (scale.x == 0 || scale.y == 0) return -1; // flattened to nothing
    const float z = t.Position().z;
    const Vec3 o = t.InverseTransformPoint({origin, z});
    // The local direction is the difference of two transformed points and is not normalised, so t
    // means the same in local and world space.
    const Vec3 d = t.InverseTransformPoint({origin + direction, z}) - o;
    const Vec2 half{std::abs(c.size.x) * 0.5f, std::abs(c.size.y) * 0.5f};
    const float lo[2] = {c.offset.x - half.x, c.offset.y - half.y},
                hi[2] = {c.offset.x + half.x, c.offset.y + half.y};
    const float from[2] = {o.x, o.y}, along[2] = {d.x, d.y};
    // Narrows [enter, leave] axis by axis. A 2 by 2 box centred 5 units along +x from the origin
    // gives t1 = 4 and t2 = 6 on x; y is parallel and inside, so the result is 4. Starting at 0
    // makes a ray that begins inside return 0, and starting at maxT rejects boxes out of reach.
    float enter = 0, leave = maxT;
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this pair of edges would divide by zero; it is either between them all
        // the way or misses.
        if (along[axis] == 0) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return -1;
            continue;
        }
        float t1 = (lo[axis] - from[axis]) / along[axis], t2 = (hi[axis] - from[axis]) / along[axis];
        // Going in the negative direction, the ray meets the high edge first.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return -1;
    }
    return enter;
}
} // namespace

Physics2D& Physics2D::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<Physics2D>()) return *system;
    InstallWorldSystems(engine);
    // Relies on InstallWorldSystems having added a Physics2D; the result is not checked.
    return *engine.FindSystem<Physics2D>();
}

// Adding a collider twice keeps one entry. References that have died are dropped here too, so the
// list does not grow with them.
void Physics2D::Add(BoxCollider2D* collider) {
    for (const auto& c : colliders_)
        if (c.Get() == collider) return;
    std::erase_if(colliders_, [](const Ref<BoxCollider2D>& c) { return !c; });
    colliders_.emplace_back(collider);
}

// Leaves contacts_ alone: a pair still overlapping after a removal and re-adding between two steps
// counts as already touching.
void Physics2D::Remove(BoxCollider2D* collider) {
    std::erase_if(colliders_, [collider](const Ref<BoxCollider2D>& c) { return !c || c.Get() == collider; });
}

// The raw pointers are a snapshot, good only until something destroys a collider.
std::vector<BoxCollider2D*> Physics2D::Live() const {
    std::vector<BoxCollider2D*> out;
    for (const auto& ref : colliders_)
        if (BoxCollider2D* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

// Queries -----------------------------------------------------------------------------------------

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 point) const {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : Live())
        if ((queriesHitTriggers || !c->isTrigger) && c->OverlapPoint(point)) hits.push_back(c);
    SortFrontmostFirst(hits);
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point) const {
    auto hits = OverlapPointAll(point);
    return hits.empty() ? nullptr : hits.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) const {
    const float length = direction.Magnitude();
    // Written as a negation so that a not-a-number distance also ends up here, as a point query.
    if (length == 0 || !(distance > 0)) {
        RaycastHit2D hit;
        hit.collider = OverlapPoint(origin);
        hit.point = origin;
        return hit;
    }
    // With a unit direction, t is a distance in world units and compares directly with `distance`.
    const Vec2 unit = direction / length;
    std::vector<BoxCollider2D*> nearest;
    float best = distance;
    for (BoxCollider2D* c : Live()) {
        if (!queriesHitTriggers && c->isTrigger) continue;
        float t = EntryParameter(*c, origin, unit, distance);
        // Ties survive this test. Entries at 5, 3 and 3 leave the two at 3: the first of them
        // clears the list, the second joins it, and the sort below picks the front one.
        if (t < 0 || t > best) continue;
        if (t < best) nearest.clear();
        best = t;
        nearest.push_back(c);
    }
    RaycastHit2D hit;
    if (nearest.empty()) return hit;
    SortFrontmostFirst(nearest);
    hit.collider = nearest.front();
    hit.distance = best;
    hit.point = origin + unit * best;
    return hit;
}

RaycastHit2D Physics2D::RaycastProjected(Vec3 origin, Vec3 direction, float distance) const {
    // Dropping z means `distance` and the hit's distance are measured in the x/y plane; a ray
    // straight along z becomes a point query.
    return Raycast(origin.XY(), direction.XY(), distance);
}

std::vector<BoxCollider2D*> Physics2D::OverlapScreenPoint(const Camera& camera, Vec2 screen) const {
    const Ray ray = camera.ScreenPointToRay(screen);
    // The camera looks along +z at the x/y plane; any tilt of the ray is dropped.
    return OverlapPointAll(ray.origin.XY());
}

std::vector<BoxCollider2D*> CollidersAtScreenPoint(Engine& engine, const Camera& camera, Vec2 screen) {
    const Physics2D* physics = engine.FindSystem<Physics2D>();
    return physics ? physics->OverlapScreenPoint(camera, screen) : std::vector<BoxCollider2D*>{};
}

// Trigger contacts --------------------------------------------------------------------------------

void Physics2D::FindContacts(const std::vector<BoxCollider2D*>& live, std::vector<Contact>& out) const {
    // boxes[i] belongs to live[i]; computed up front because the loops below read each box
    // repeatedly.
    std::vector<WorldBox> boxes;
    boxes.reserve(live.size());
    for (BoxCollider2D* c : live)
        boxes.push_back(c->Bounds());
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (!live[i]->isTrigger) continue;
        for (std::size_t j = 0; j < live.size(); ++j) {
            if (j == i || &live[j]->Object() == &live[i]->Object()) continue;
            // Only for two triggers: a plain collider never takes the outer role, so skipping it
            // at a lower index would lose the contact.
            if (live[j]->isTrigger && j < i) continue; // two triggers make one contact
            if (Overlap(boxes[i], boxes[j]))
                out.push_back({Ref<BoxCollider2D>(live[i]), Ref<BoxCollider2D>(live[j])});
        }
    }
}

bool Physics2D::WasTouching(const Contact& c) const {
    for (const Contact& old : contacts_) {
        if (!old.trigger || !old.other) continue;
        // Which of two triggers comes first depends on their order in colliders_, which changes
        // when one is removed and added again, so both orders count as the same pair.
        if ((old.trigger == c.trigger && old.other == c.other) ||
            (old.trigger == c.other && old.other == c.trigger))
            return true;
    }
    return false;
}

void Physics2D::AfterFixedUpdate(Engine&) {
    std::vector<Contact> now;
    FindContacts(Live(), now);
    std::vector<Contact> entered;
    for (const Contact& c : now)
        if (!WasTouching(c)) entered.push_back(c);
    // Must follow the WasTouching checks, which read the previous step's pairs, and precede the
    // messages, so that receivers run with the new state in place.
    contacts_ = std::move(now);

    // Receivers may remove or disable colliders: every message re-reads its references.
    for (const Contact& c : entered) {
        if (!c.trigger || !c.other) continue;
        // The argument holds a Ref<BoxCollider2D>, not a raw pointer; a receiver has to cast the
        // std::any to exactly that type.
        c.trigger->Object().SendMessage("OnTriggerEnter2D", std::any(c.other));
        // The first receiver may have destroyed either collider, in which case the second message
        // is dropped.
        if (!c.trigger || !c.other) continue;
        c.other->Object().SendMessage("OnTriggerEnter2D", std::any(c.trigger));
    }
}

} // namespace vx
