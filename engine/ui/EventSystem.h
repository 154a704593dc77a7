#pragma once
// Turns the frame's touches (the mouse is finger 0) into pointer events for
// the objects under them. Once per frame, for each pointer:
//   - what is under it: UI graphics first (UiRaycaster), then each further
//     raycaster (2D colliders); the first hit is the pointer's target;
//   - OnPointerExit to the objects (the target and its parents) it has left,
//     OnPointerEnter to those it has entered;
//   - when it goes down: OnPointerDown to the first object from the target
//     upwards that handles it; that object, or the click handler when nothing
//     handles the press, is the press target;
//   - while it moves: OnDrag to the drag handler found when it went down;
//   - when it comes up: OnPointerUp to the press target, then OnPointerClick
//     if the click handler above the current target is the one found when it
//     went down, then OnPointerExit to everything it was over. A pointer that
//     vanishes without coming up is cancelled: up and exit, no click.
// Handlers are named operations of enabled components (PointerEvent.h).
//
// Provided as an engine service (engine.Get<EventSystem>()) and run by the
// UI's engine system at the start of the frame, after input.

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/PointerEvent.h"
#include "engine/ui/RaycastHit.h"

namespace vx {

class Engine;
class Selectable;

class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();

    /// Everything under a screen point, topmost first: UI graphics, then colliders.
    std::vector<RaycastHit> RaycastAll(Vec2 screen);
    /// Whether any object on the UI layer lies under the point.
    bool IsPointerOverUi(Vec2 screen);
    /// Adds a raycaster asked after the UI (the 2D colliders).
    void AddRaycaster(std::unique_ptr<PointerRaycaster> raycaster);

    Selectable* Selected() const;
    void SetSelected(Selectable* selectable);

    /// Delivers the events of this frame's touches.
    void Process();

    /// The first object from `object` upwards with an enabled component that handles `operation`.
    static SceneObject* HandlerFor(SceneObject* object, const char* operation);
    /// Calls `operation` on the enabled components of `object` that declare it.
    static void Deliver(SceneObject& object, const char* operation, const PointerEvent& e);

private:
    struct Pointer {
        std::vector<Ref<SceneObject>> hovered; // the target and its parents
        Ref<SceneObject> press, click, drag;
        Vec2 pressPosition, lastPosition;
        bool seen = false;
    };
    void Hover(Pointer& p, SceneObject* target, const PointerEvent& e);
    void Press(Pointer& p, SceneObject* target, PointerEvent& e);
    void Release(Pointer& p, SceneObject* target, const PointerEvent& e, bool cancelled);

    Engine& engine_;
    std::vector<std::unique_ptr<PointerRaycaster>> raycasters_;
    std::map<int, Pointer> pointers_;
    Ref<Selectable> selected_;
};

} // namespace vx
