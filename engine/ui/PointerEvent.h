#pragma once
// What the event system tells a pointer handler: which finger, where it is now
// and where it went down, in screen pixels (origin bottom left). Handlers are
// named operations of components (OnPointerEnter, OnPointerExit,
// OnPointerDown, OnPointerUp, OnPointerClick, OnDrag) taking a PointerEvent or
// nothing.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {

class SceneObject;

struct PointerEvent {
    int fingerId = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    /// The object that the pointer is over now (the first hit), if any.
    Ref<SceneObject> over;
};

namespace PointerHandler {
constexpr const char* ENTER = "OnPointerEnter";
constexpr const char* EXIT = "OnPointerExit";
constexpr const char* DOWN = "OnPointerDown";
constexpr const char* UP = "OnPointerUp";
constexpr const char* CLICK = "OnPointerClick";
constexpr const char* DRAG = "OnDrag";
} // namespace PointerHandler

} // namespace vx
