/*
 * Turns the current touches into pointer events on scene objects. Process hit-tests each touch,
 * takes the first hit whose object still exists, and passes it to Hover, Press and Release, which
 * call handlers through Deliver. What a finger pressed and hovers over is kept in pointers_
 * between calls, until the touch ends or vanishes. Objects are held as Ref and looked up again
 * before use, because a handler may remove them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/ColliderRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace vx {

// The order is the priority: Process takes the first hit, so UI comes before colliders, and
// raycasters added later come after both.
EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    raycasters_.push_back(std::make_unique<UiRaycaster>(engine.GetWorld()));
    raycasters_.push_back(std::make_unique<ColliderRaycaster>(engine));
}

EventSystem::~EventSystem() = default;

void EventSystem::AddRaycaster(std::unique_ptr<PointerRaycaster> raycaster) {
    raycasters_.push_back(std::move(raycaster));
}

Selectable* EventSystem::Selected() const {
    return selected_.Get();
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* before = selected_.Get();
    // Assigned before Update runs, so that the old control already finds itself unselected.
    selected_ = selectable;
    if (before && before != selectable) before->Update(); // shows that it is no longer selected
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastHit> hits;
    for (auto& r : raycasters_)
        r->Raycast(screen, hits);
    return hits;
}

bool EventSystem::IsPointerOverUi(Vec2 screen) {
    for (const RaycastHit& h : RaycastAll(screen))
        if (h.layer == SceneObject::UI_LAYER) return true;
    return false;
}

namespace {

// Handlers are found by name in the reflected type, so a method gets events only if it is
// registered there, as Button does with OnPointerClick.
bool Handles(const Component& c, const char* operation) {
    return c.Enabled() && c.Type().FindMethod(operation) != nullptr;
}

} // namespace

// Tries the object itself, then its parents, so a press on a label inside a button finds the
// button. Inactive objects are passed over without ending the search.
SceneObject* EventSystem::HandlerFor(SceneObject* object, const char* operation) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components())
            if (Handles(*c, operation)) return o;
    }
    return nullptr;
}

void EventSystem::Deliver(SceneObject& object, const char* operation, const PointerEvent& e) {
    // Snapshot: a handler may add or remove components, or remove the object.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.Components())
        receivers.emplace_back(c.get());
    const std::any argument = e;
    for (const auto& ref : receivers) {
        // Checked again for each receiver, as an earlier handler may have removed or disabled it.
        Component* c = ref.Get();
        if (!c || !Handles(*c, operation)) continue;
        const MethodInfo* m = c->Type().FindMethod(operation);
        // The form that takes the event goes first; the plain call runs only if that form is
        // absent or returns false.
        if (m->callWith && m->callWith(*c, argument)) continue;
        if (m->call) m->call(*c);
    }
}

void EventSystem::Hover(Pointer& p, SceneObject* target, const PointerEvent& e) {
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* o = target; o; o = o->Parent())
        now.emplace_back(o);
    auto contains = [](const std::vector<Ref<SceneObject>>& list, SceneObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
    };
    // Objects in both lists get no event: moving from child A to its sibling B sends exit to A and
    // enter to B, but nothing to their parent. Exits run from the innermost object outwards,
    // enters from the outermost inwards.
    std::vector<Ref<SceneObject>> before = std::move(p.hovered);
    p.hovered = now;
    for (const auto& r : before)
        if (SceneObject* o = r.Get(); o && !contains(now, o)) Deliver(*o, PointerHandler::EXIT, e);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (SceneObject* o = it->Get(); o && !contains(before, o)) Deliver(*o, PointerHandler::ENTER, e);
}

void EventSystem::Press(Pointer& p, SceneObject* target, PointerEvent& e) {
    p.pressPosition = e.pressPosition = e.position;
    SceneObject* down = HandlerFor(target, PointerHandler::DOWN);
    SceneObject* click = HandlerFor(target, PointerHandler::CLICK);
    p.click = click;
    // UP later goes to the object that took DOWN, or to the click handler if none did.
    p.press = down ? down : click;
    p.drag = HandlerFor(target, PointerHandler::DRAG);
    // Pressing where nothing handles DOWN clears the selection.
    if (!down) SetSelected(nullptr);
    if (down) Deliver(*down, PointerHandler::DOWN, e);
}

void EventSystem::Release(Pointer& p, SceneObject* target, const PointerEvent& e, bool cancelled) {
    if (SceneObject* press = p.press.Get()) Deliver(*press, PointerHandler::UP, e);
    SceneObject* click = p.click.Get();
    // A click needs the release to lead to the same handler as the press, so sliding off a button
    // drops the click, though UP is still sent.
    if (!cancelled && click && HandlerFor(target, PointerHandler::CLICK) == click)
        Deliver(*click, PointerHandler::CLICK, e);
    // With no target, everything still hovered gets its exit.
    Hover(p, nullptr, e);
    p.press.Reset(), p.click.Reset(), p.drag.Reset();
}

void EventSystem::Process() {
    for (auto& [id, p] : pointers_)
        p.seen = false;
    for (const Touch& touch : engine_.GetInput().Touches()) {
        std::vector<RaycastHit> hits = RaycastAll(touch.position);
        SceneObject* target = nullptr;
        for (const RaycastHit& h : hits)
            if ((target = h.object.Get())) break;
        Pointer& p = pointers_[touch.fingerId];
        p.seen = true;
        PointerEvent e{touch.fingerId, touch.position, touch.deltaPosition, p.pressPosition,
                       Ref<SceneObject>(target)};
        const bool began = touch.phase == TouchPhase::BEGAN;
        if (began) p.lastPosition = touch.position;
        Hover(p, target, e);
        if (began) Press(p, target, e);
        // A finger that rests in place sends no drag events.
        if (!began && !(touch.position == p.lastPosition)) {
            if (SceneObject* drag = p.drag.Get()) Deliver(*drag, PointerHandler::DRAG, e);
        }
        p.lastPosition = touch.position;
        if (touch.phase == TouchPhase::ENDED || touch.phase == TouchPhase::CANCELED) {
            Release(p, target, e, touch.phase == TouchPhase::CANCELED);
            // Leaves the erasing to the loop below, which finds nothing pressed or hovered and so
            // does not release twice.
            p.seen = false; // gone
        }
    }
    // Pointers that ended, or vanished without ending (cancelled).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        Pointer& p = it->second;
        if (p.press || p.click || !p.hovered.empty()) {
            // The touch is no longer there to ask, so the event uses its last known position;
            // being cancelled, it sends UP and exits but no click.
            PointerEvent e{it->first, p.lastPosition, {}, p.pressPosition, {}};
            Release(p, nullptr, e, true);
        }
        it = pointers_.erase(it);
    }
}

} // namespace vx
