/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a screen matrix by
 * walking up the parents to the canvas. Setters store the value and mark the root canvas's layout
 * out of date; the layout is brought up to date when a public getter such as Rect() calls
 * EnsureLayout. The Compute functions skip that step and use the fields as they stand, so code
 * running inside a layout pass must call those.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace vx {

VX_REGISTER_COMPONENT(RectTransform)

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Awake() {
    if (Object().layer == 0) Object().layer = SceneObject::UI_LAYER;
    MarkLayoutDirty();
}

Vec2 RectTransform::AnchorMin() const {
    EnsureLayout();
    return anchorMin_;
}
Vec2 RectTransform::AnchorMax() const {
    EnsureLayout();
    return anchorMax_;
}
Vec2 RectTransform::AnchoredPosition() const {
    EnsureLayout();
    return anchoredPosition_;
}
Vec2 RectTransform::SizeDelta() const {
    EnsureLayout();
    return sizeDelta_;
}

Vec2 RectTransform::OffsetMin() const {
    EnsureLayout();
    // The span between the anchors cancels out, so the corner's distance from its anchor depends
    // on the size delta, pivot and anchored position alone.
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
    EnsureLayout();
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    MarkLayoutDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkLayoutDirty();
}
void RectTransform::SetPivot(Vec2 v) {
    // The anchored position stays, so the rectangle moves: with both anchors at one point and a
    // width of 100, going from pivot x 0.5 to 0 shifts it right by 50.
    pivot_ = v;
    MarkLayoutDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    MarkLayoutDirty();
}
void RectTransform::SetAnchoredX(float x) {
    SetAnchoredPosition({x, anchoredPosition_.y});
}
void RectTransform::SetAnchoredY(float y) {
    SetAnchoredPosition({anchoredPosition_.x, y});
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    MarkLayoutDirty();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 current = {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
                    anchoredPosition_.y - sizeDelta_.y * pivot_.y};
    // Moves the lower left corner while the upper right one stays. With position 0, size delta 100
    // and pivot 0.5 the offset is -50; setting -30 gives a shift of 20, size delta 80 and position
    // 10, so the far offset is still 10 + 40 = 50.
    Vec2 shift = v - current;
    sizeDelta_ -= shift;
    anchoredPosition_ += Vec2{shift.x * (1 - pivot_.x), shift.y * (1 - pivot_.y)};
    MarkLayoutDirty();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 current = {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
                    anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
    // The mirror of SetOffsetMin: the size grows by the shift and the position moves by the
    // pivot's share of it, which keeps the lower left corner still.
    Vec2 shift = v - current;
    sizeDelta_ += shift;
    anchoredPosition_ += Vec2{shift.x * pivot_.x, shift.y * pivot_.y};
    MarkLayoutDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = ParentRect();
    // ComputeRect reads the parent without starting a layout. In a parent 400 wide with anchors at
    // 0 and 1, a size of 300 gives a size delta of 300 - 400 = -100.
    float parentSize = parent ? parent->ComputeRect().SizeOn(axis) : 0;
    if (axis == 0)
        sizeDelta_.x = size - parentSize * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize * (anchorMax_.y - anchorMin_.y);
    MarkLayoutDirty();
}

void RectTransform::SetInsetAndSizeFromParentEdge(int axis, float inset, float size) {
    // Horizontally the inset runs from the left edge, vertically from the top edge.
    if (axis == 0) {
        // With both anchors on the edge their span is zero, so the size delta is the size itself.
        // An inset of 10, size 100 and pivot 0.5 put the pivot at 10 + 50 = 60.
        anchorMin_.x = anchorMax_.x = 0;
        sizeDelta_.x = size;
        anchoredPosition_.x = inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = 1;
        sizeDelta_.y = size;
        // Negative because y grows upwards and the anchor is the top edge: the same numbers give
        // -10 - 50 = -60.
        anchoredPosition_.y = -inset - size * (1 - pivot_.y);
    }
    MarkLayoutDirty();
}

float RectTransform::LocalRotation() const {
    return Object().transform.localRotation;
}

void RectTransform::SetLocalRotation(float degrees) {
    // Leaves the layout as it is, since ComputeRect does not use the rotation.
    Object().transform.localRotation = degrees;
}

int RectTransform::SiblingIndex() const {
    return Object().SiblingIndex();
}

void RectTransform::SetSiblingIndex(int index) {
    Object().SetSiblingIndex(index);
    MarkLayoutDirty();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Object().Parent();
    // Null here, or for a parent without a RectTransform, makes this object the top of its own UI
    // tree.
    if (!parent) return nullptr;
    if (parent == cachedParentObject_) {
        if (RectTransform* cached = cachedParent_.Get()) return cached;
    }
    // Only found rect transforms are kept: one added to the parent later is still seen.
    RectTransform* found = parent->GetComponent<RectTransform>();
    cachedParentObject_ = found ? parent : nullptr;
    cachedParent_ = found;
    return found;
}

Canvas* RectTransform::RootCanvas() const {
    const RectTransform* top = this;
    // The canvas is looked for on the topmost rect transform only, so a Canvas further down the
    // tree is not returned here. The walk is repeated on each call, which keeps the answer right
    // after a change of parent; just the component lookup is cached.
    while (RectTransform* up = top->ParentRect())
        top = up;
    if (Canvas* cached = top->cachedCanvas_.Get()) return cached;
    Canvas* canvas = top->GetComponent<Canvas>();
    top->cachedCanvas_ = canvas;
    return canvas;
}

void RectTransform::MarkLayoutDirty() const {
    if (Canvas* canvas = RootCanvas()) canvas->MarkLayoutDirty();
}

void RectTransform::EnsureLayout() const {
    if (Canvas* canvas = RootCanvas()) canvas->EnsureLayout();
}

UiRect RectTransform::Rect() const {
    EnsureLayout();
    return ComputeRect();
}

UiRect RectTransform::ComputeRect() const {
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a size delta of 20 give 200 + 20 = 220,
    // and with pivot 0.5 x is -110.
    Vec2 size = sizeDelta_;
    if (RectTransform* parent = ParentRect()) {
        UiRect p = parent->ComputeRect();
        size.x += p.width * (anchorMax_.x - anchorMin_.x);
        size.y += p.height * (anchorMax_.y - anchorMin_.y);
    } else if (Canvas* canvas = RootCanvas()) {
        // A canvas at the top overrides the stored size delta; without one the size delta is the
        // size.
        size = canvas->LaidOutSize();
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiAffine RectTransform::LocalToScreen() const {
    EnsureLayout();
    return ComputeLocalToScreen();
}

UiAffine RectTransform::ComputeLocalToScreen() const {
    const Transform& t = Object().transform;
    RectTransform* parent = ParentRect();
    if (!parent) {
        // The top of a UI tree: a canvas covers the screen, scaled by its factor.
        Canvas* canvas = RootCanvas();
        float scale = canvas ? canvas->LaidOutScale() : 1.0f;
        Vec2 origin;
        if (canvas) {
            Vec2 screen = canvas->LaidOutSize() * scale;
            // The pivot is this space's origin, so it must land at its share of the screen: an 800
            // by 600 canvas at scale 2 with a central pivot puts it at pixel (800, 600).
            origin = {screen.x * pivot_.x, screen.y * pivot_.y};
        }
        return UiAffine::Translate(origin) * UiAffine::Scale({scale, scale});
    }
    UiRect p = parent->ComputeRect();
    // The parent's x and y are already relative to its pivot, so these anchor points are in the
    // parent's space.
    Vec2 aMin = {p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    Vec2 aMax = {p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    Vec2 local = {aMin.x + (aMax.x - aMin.x) * pivot_.x + anchoredPosition_.x,
                  aMin.y + (aMax.y - aMin.y) * pivot_.y + anchoredPosition_.y};
    // Applied from right to left: scale and rotation act about the object's own pivot, then it
    // moves into place in the parent. Another order would scale or turn the offset too.
    return parent->ComputeLocalToScreen() * UiAffine::Translate(local) * UiAffine::Rotate(t.localRotation) *
           UiAffine::Scale(t.localScale);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    EnsureLayout();
    UiAffine m = ComputeLocalToScreen();
    // A scale of zero on either axis leaves no inverse; `local` is then left untouched.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && Rect().Contains(local);
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
    // Rect() has to come first: it updates the layout that the matrix is then computed from.
    UiRect r = Rect();
    UiAffine m = ComputeLocalToScreen();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

} // namespace vx
