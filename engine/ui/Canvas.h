#pragma once
// The top of a UI tree: a screen-space overlay drawn over the world.
//
// The canvas's rectangle covers the screen; its size in canvas units is the
// screen size divided by the scale factor (set by a CanvasScaler on the same
// object, or by hand). Canvases are drawn and hit in sort order: a higher
// order lies above a lower one; equal orders keep the order of the hierarchy.
//
// The canvas draws its tree as a screen overlay, after the world (see
// ScreenOverlay); only the top canvas of a tree draws, nested canvases are part
// of it. The canvas owns its tree's layout: changes below it mark it out of date and
// EnsureLayout lays the tree out again (before drawing, before hit tests, and
// when a rectangle is read).

#include "engine/core/Math.h"
#include "engine/world/ScreenOverlay.h"

namespace vx {

template <class T> class TypeBuilder;

class Canvas : public ScreenOverlay {
    VX_COMPONENT(Canvas, ScreenOverlay)
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    /// The canvas's size in canvas units: the screen size / scale factor.
    Vec2 Size() const;
    /// Size and scale factor as of the last layout (or the last call of Size or
    /// ScaleFactor): what layout and drawing use between two looks at the screen.
    Vec2 LaidOutSize() const { return screen_ / scaleFactor_; }
    float LaidOutScale() const { return scaleFactor_; }

    void MarkLayoutDirty() {
        if (!building_) layoutDirty_ = true;
    }
    bool LayoutDirty() const { return layoutDirty_; }
    /// Follows the screen size and the scaler, then lays the tree out if anything changed.
    void EnsureLayout();

    /// True for the top canvas of a UI tree, the one that draws and lays out.
    bool IsRoot() const;
    int OverlayOrder() const override { return sortingOrder_; }
    void DrawOverlay(RenderDevice& device) override;

    void Awake() override;
    void OnEnable() override { layoutDirty_ = true; }

    static void Describe(TypeBuilder<Canvas>& t);

private:
    void RefreshScreen();

    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    Vec2 screen_;
    bool layoutDirty_ = true;
    bool building_ = false;
};

} // namespace vx
