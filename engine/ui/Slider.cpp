/*
 * Turns pointer positions into a value and the value into anchors. A press or drag is converted to
 * a fraction along the track, then to a value, which Set clamps, stores, shows and reports, in
 * that order. Direction is reduced to an axis and a reversed flag, and the same flip, 1 - t, is
 * used for reading the pointer and for placing the rectangles, so the two must change together.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace vx {

VX_REGISTER_COMPONENT(Slider)

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_);
    t.Method("OnPointerDown", &Slider::OnPointerDown).Method("OnDrag", &Slider::OnDrag);
}

float Slider::Clamp(float v) const {
    // The bounds may be given in either order: a minimum of 10 and a maximum of 0 clamp to 0..10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN and both infinities become the lower bound; std::clamp would let NaN through.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::Value() const {
    return Clamp(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Passes the stored value through the new range: with value 3, a minimum raised to 5 makes it
    // 5 and notifies. Lowering the minimum again does not bring 3 back.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    // Also works with swapped bounds: from 10 to 0, the value 7.5 gives (7.5 - 10) / (0 - 10) =
    // 0.25.
    return std::clamp((Value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    fillRect_ = fill;
    UpdateVisuals();
}
void Slider::SetHandleRect(Ref<RectTransform> handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    // Comes last so that listeners see the stored value and the moved rectangles. Setting a value
    // equal to the stored one raises no event.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    // Replaces only the coordinate on the slider's axis; the anchors across it keep what the scene
    // gave them.
    auto along = [axis](Vec2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (fillRect_) {
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, with the handle at 0.7.
        Vec2 lo = along(fillRect_->AnchorMin(), Reversed() ? 1 - t : 0);
        Vec2 hi = along(fillRect_->AnchorMax(), Reversed() ? 1 : t);
        fillRect_->SetAnchors(lo, hi);
    }
    if (handleRect_) {
        float at = Reversed() ? 1 - t : t;
        handleRect_->SetAnchors(along(handleRect_->AnchorMin(), at), along(handleRect_->AnchorMax(), at));
    }
}

void Slider::OnPointerDown(PointerEvent e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Clears the offset of an earlier grab, which would otherwise shift a press on the track.
    offset_ = {};
    Vec2 local;
    if (handleRect_ && handleRect_->ContainsScreenPoint(e.position) &&
        handleRect_->ScreenToLocal(e.position, local)) {
        // Pressed on the handle: keep it where it was grabbed.
        offset_ = local - handleRect_->Rect().Center();
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEvent e) {
    if (!IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::UpdateDrag(Vec2 screen) {
    RectTransform* track = nullptr;
    if (handleRect_) track = handleRect_->ParentRect();
    if (!track && fillRect_) track = fillRect_->ParentRect();
    if (!track) return;
    Vec2 local;
    if (!track->ScreenToLocal(screen, local)) return;
    local -= offset_;
    const UiRect r = track->Rect();
    const int axis = Axis();
    const float size = r.SizeOn(axis);
    if (size <= 0) return;
    // With a track starting at -100 and 200 wide, a point at 50 less an offset of 10 gives (40 +
    // 100) / 200 = 0.7, or 0.3 when reversed.
    float t = std::clamp(((axis == 0 ? local.x - r.x : local.y - r.y)) / size, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

} // namespace vx
