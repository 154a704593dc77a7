/*
 * Resizes an object, one axis at a time, to the minimum or preferred size that LayoutUtility
 * reports, and marks the layout dirty when a fit mode changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace vx {

VX_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
        .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontalFit_ = mode;
    Changed();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    verticalFit_ = mode;
    Changed();
}

// Only marks the rectangle; the size itself changes when SetLayout runs.
void ContentSizeFitter::Changed() const {
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

// Axis 0 is horizontal, any other value vertical. An unconstrained axis returns early, so its size
// is not touched.
void ContentSizeFitter::SetLayout(int axis) {
    auto* rect = GetComponent<RectTransform>();
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (!rect || mode == FitMode::UNCONSTRAINED) return;
    float size = mode == FitMode::MIN_SIZE ? LayoutUtility::MinSize(*rect, axis)
                                           : LayoutUtility::PreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace vx
