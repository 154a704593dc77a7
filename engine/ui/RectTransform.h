#pragma once
// Where a UI object lies inside its parent's rectangle, in canvas units.
//
// The rectangle is given by two anchors (fractions of the parent's rectangle),
// a pivot (a fraction of the object's own rectangle), the pivot's position
// relative to the point between the anchors (anchored position) and how much
// larger the rectangle is than the span between the anchors (size delta). The
// offsets are the same rectangle as distances of its corners from the anchors.
// Rotation about z and scale come from the object's Transform.
//
// Every change marks the canvas's layout out of date. Reading Rect() (or any
// value a layout group or size fitter controls) brings the layout up to date
// first, so a rectangle read right after a change is already laid out.

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace vx {

class Canvas;
template <class T> class TypeBuilder;

class RectTransform : public Component {
    VX_COMPONENT(RectTransform, Component)
public:
    // Values as set (layout groups and size fitters set them too).
    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const;
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredX(float x);
    void SetAnchoredY(float y);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    /// Sets the width (axis 0) or height (axis 1) without moving the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Places the rectangle at `inset` from one edge of the parent with that size
    /// (axis 0: from the left, axis 1: from the top); the anchors move to that edge.
    void SetInsetAndSizeFromParentEdge(int axis, float inset, float size);

    /// Rotation about z in degrees (counter-clockwise), of the object's Transform.
    float LocalRotation() const;
    void SetLocalRotation(float degrees);
    /// Sibling order, which is also drawing and hit order (later is on top).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// The rectangle in the object's own space (origin at the pivot), laid out.
    UiRect Rect() const;
    /// The rectangle without bringing the layout up to date (for layout code).
    UiRect ComputeRect() const;
    /// From this object's space to screen pixels (origin bottom left), laid out.
    UiAffine LocalToScreen() const;
    /// The same without bringing the layout up to date (for layout and drawing code).
    UiAffine ComputeLocalToScreen() const;
    /// A screen point in this object's space; false when the object is scaled to nothing.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    /// Whether a screen point lies in the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    /// The four corners in screen pixels: lower left, upper left, upper right, lower right.
    void ScreenCorners(Vec2 out[4]) const;

    /// The rect transform of the parent object, if it has one.
    RectTransform* ParentRect() const;
    /// The canvas at the top of this UI tree, or nullptr when the tree has none.
    Canvas* RootCanvas() const;
    /// Marks the canvas's layout out of date.
    void MarkLayoutDirty() const;

    /// Puts an object still on the default layer onto the UI layer.
    void Awake() override;
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    void EnsureLayout() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};

    // Found again whenever the object has moved to another parent or the target is gone.
    mutable const SceneObject* cachedParentObject_ = nullptr;
    mutable Ref<RectTransform> cachedParent_;
    mutable Ref<Canvas> cachedCanvas_; // on the top of a tree: its canvas
};

} // namespace vx
