/*
 * Keeps the canvas's screen size and scale factor current and rebuilds its tree's layout when out
 * of date. ScaleFactor and Size look at the screen before they answer, and a change found there
 * only sets layoutDirty_. EnsureLayout turns that flag into one rebuild, however many changes came
 * before.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace vx {

VX_REGISTER_COMPONENT(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder_).Field("scaleFactor", &Canvas::scaleFactor_);
}

void Canvas::Awake() {
    // A canvas is always a UI object: its rectangle covers the screen.
    if (!GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
    RefreshScreen();
    layoutDirty_ = true;
}

float Canvas::ScaleFactor() const {
    const_cast<Canvas*>(this)->RefreshScreen();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // A zero or negative factor would make the canvas infinitely large.
    factor = std::max(factor, 0.0001f);
    if (factor != scaleFactor_) layoutDirty_ = true;
    scaleFactor_ = factor;
}

Vec2 Canvas::Size() const {
    const_cast<Canvas*>(this)->RefreshScreen();
    return screen_ / scaleFactor_;
}

void Canvas::RefreshScreen() {
    const Input& input = GetEngine().GetInput();
    Vec2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
    if (!(screen == screen_)) {
        // Stored before the scaler is asked, since its factor must fit the new size.
        screen_ = screen;
        layoutDirty_ = true;
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        SetScaleFactor(scaler->ScaleFor(screen_));
}

bool Canvas::IsRoot() const {
    auto* rect = GetComponent<RectTransform>();
    return rect && !rect->ParentRect();
}

void Canvas::DrawOverlay(RenderDevice& device) {
    if (IsRoot()) UiRenderer::DrawCanvas(*this, device);
}

void Canvas::EnsureLayout() {
    // Layout code may call back into the canvas; building_ stops a second rebuild inside the first
    // and makes MarkLayoutDirty ignore the rebuild's own changes.
    if (building_) return;
    RefreshScreen();
    if (!layoutDirty_) return;
    auto* rect = GetComponent<RectTransform>();
    // The flag stays set here, so a later call tries again.
    if (!rect) return;
    building_ = true;
    LayoutRebuilder::Rebuild(*rect);
    building_ = false;
    layoutDirty_ = false;
}

} // namespace vx
