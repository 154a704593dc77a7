/*
 * Works out one state for a control from its interactable flag, the pointer flags and the
 * selection, and tints a graphic to match. Setters and pointer handlers change a field and then
 * reach ApplyTransition, which derives the state afresh, so no stored state can go stale. The
 * selection is kept in the event system when there is one, and in a local flag otherwise.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace vx {

VX_REGISTER_COMPONENT(Selectable)

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("colors", &Selectable::colors_)
        .Field("targetGraphic", &Selectable::targetGraphic_);
    t.Method("OnPointerEnter", &Selectable::OnPointerEnter)
        .Method("OnPointerExit", &Selectable::OnPointerExit)
        .Method("OnPointerDown", &Selectable::OnPointerDown)
        .Method("OnPointerUp", &Selectable::OnPointerUp)
        .Method("Select", &Selectable::Select);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::For(Object()).interactable;
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    // ApplyTransition does nothing for NONE, so the last tint would stay on the graphic unless it
    // is cleared here.
    if (transition_ == Transition::NONE) {
        if (Graphic* g = TargetGraphic()) g->SetTint({1, 1, 1, 1});
    }
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTransition();
}

Graphic* Selectable::TargetGraphic() const {
    // A target that is set but has no graphic gives nullptr, without falling back to this object's
    // own graphic.
    SceneObject* target = targetGraphic_ ? targetGraphic_.Get() : &Object();
    for (const auto& c : target->Components())
        if (Graphic* g = AsGraphic(c.get())) return g;
    return nullptr;
}

void Selectable::SetTargetGraphic(Ref<SceneObject> object) {
    // Must run before the reference changes: afterwards TargetGraphic() may find another graphic,
    // and the old one would keep its last tint.
    if (Graphic* old = TargetGraphic()) old->SetTint({1, 1, 1, 1});
    targetGraphic_ = object;
    ApplyTransition();
}

void Selectable::Select() {
    if (auto* events = GetEngine().Get<EventSystem>())
        events->SetSelected(this);
    else
        selectedHere_ = true;
    ApplyTransition();
}

bool Selectable::IsSelected() const {
    auto* events = GetEngine().Get<EventSystem>();
    return events ? events->Selected() == this : selectedHere_;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::DISABLED;
    // Both flags are needed: a press dragged off the control stops showing as pressed, and shows
    // again if the pointer returns before release.
    if (pointerDown_ && pointerInside_) return State::PRESSED;
    if (pointerInside_) return State::HIGHLIGHTED;
    if (IsSelected()) return State::SELECTED;
    return State::NORMAL;
}

void Selectable::ApplyTransition() {
    if (transition_ != Transition::COLOR_TINT) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (CurrentState()) {
    case State::DISABLED:
        c = colors_.disabledColor;
        break;
    case State::PRESSED:
        c = colors_.pressedColor;
        break;
    case State::HIGHLIGHTED:
        c = colors_.highlightedColor;
        break;
    case State::SELECTED:
        c = colors_.selectedColor;
        break;
    case State::NORMAL:
        break;
    }
    // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 0.5 gives
    // 0.25.
    float k = colors_.colorMultiplier;
    g->SetTint({c.r * k, c.g * k, c.b * k, c.a * k});
}

void Selectable::OnPointerEnter(PointerEvent) {
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEvent) {
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEvent) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
}

void Selectable::OnPointerUp(PointerEvent) {
    // Not guarded by IsInteractable(), so a control switched off during a press still forgets the
    // press on release.
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    ApplyTransition();
}

} // namespace vx
