/*
 * Measures and places the children of a row or column, one axis at a time. CalculateLayoutInput
 * sums up the children into totalMin_, totalPreferred_ and totalFlexible_, and SetLayout then
 * positions them. PlaceAlong reads those totals, so an axis must be measured before it is laid
 * out. IsVertical decides which axis runs along the children and which lies across them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace vx {

VX_REGISTER_COMPONENT(LayoutGroup)

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding_)
        .Field("spacing", &LayoutGroup::spacing_)
        .Field("childAlignment", &LayoutGroup::childAlignment_)
        .Field("childControlWidth", &LayoutGroup::controlWidth_)
        .Field("childControlHeight", &LayoutGroup::controlHeight_)
        .Field("childForceExpandWidth", &LayoutGroup::expandWidth_)
        .Field("childForceExpandHeight", &LayoutGroup::expandHeight_);
}

namespace {

// Measuring and placing both take their children from here, so the totals match the children
// placed.
std::vector<RectTransform*> LaidOutChildren(const SceneObject& object) {
    std::vector<RectTransform*> out;
    for (const auto& child : object.Children())
        if (auto* rect = child->GetComponent<RectTransform>(); rect && LayoutUtility::TakesPart(*rect))
            out.push_back(rect);
    return out;
}

// The lower bound is applied last and wins when lo > hi, as when a child's minimum exceeds its
// preferred size; std::clamp does not allow that case.
float Clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

} // namespace

void LayoutGroup::SetPadding(UiPadding padding) {
    padding_ = padding;
    Changed();
}
void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    Changed();
}
void LayoutGroup::SetChildAlignment(UiAlignment alignment) {
    childAlignment_ = alignment;
    Changed();
}
void LayoutGroup::Set(bool& field, bool value) {
    field = value;
    Changed();
}
void LayoutGroup::Changed() const {
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

float LayoutGroup::PaddingSum(int axis) const {
    return axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
}

// A child whose size is not controlled reports its own size as both minimum and preferred, so it
// is never counted as shrinkable.
LayoutGroup::ChildSizes LayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    ChildSizes s;
    if (ControlsSize(axis)) {
        LayoutUtility::Sizes sizes = LayoutUtility::SizesOf(child, axis);
        s = {sizes.min, sizes.preferred, sizes.flexible};
    } else {
        float own = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        s = {own, own, 0};
    }
    // Forced expansion gives every child at least one share, even where the flexible size is unset
    // (negative).
    if (ForceExpands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    const float padding = PaddingSum(axis);
    // True for the height of a row and the width of a column. There the largest child counts;
    // along the other axis the children add up.
    const bool across = IsVertical() != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    auto children = LaidOutChildren(Object());
    for (RectTransform* child : children) {
        ChildSizes s = SizesOf(*child, axis);
        if (across) {
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing_;
            totalPreferred += s.preferred + spacing_;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds spacing after each child, so the last one is taken off. Widths 50 and 30 with
    // padding 10 and spacing 5 make 10 + 55 + 35 - 5 = 95.
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = std::max(totalMin, totalPreferred);
    totalFlexible_[axis] = totalFlexible;
}

// With 100 available, 10 of padding on each side and 40 required, the surplus is 40; an alignment
// factor of 0.5 starts the content at 10 + 20 = 30.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    auto* rect = GetComponent<RectTransform>();
    float available = rect ? rect->ComputeRect().SizeOn(axis) : 0;
    float surplus = available - (requiredWithoutPadding + PaddingSum(axis));
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(childAlignment_, axis);
}

void LayoutGroup::SetLayout(int axis) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    float size = rect->ComputeRect().SizeOn(axis);
    if (IsVertical() != (axis == 1))
        PlaceAcross(axis, size);
    else
        PlaceAlong(axis, size);
}

void LayoutGroup::PlaceAcross(int axis, float size) {
    const float inner = size - PaddingSum(axis);
    const float alignment = AlignmentOnAxis(childAlignment_, axis);
    for (RectTransform* child : LaidOutChildren(Object())) {
        ChildSizes s = SizesOf(*child, axis);
        // With size 100 and padding 20, a child preferring 50 gets 50, a flexible one the full 80,
        // and one with a minimum of 90 overflows at 90.
        float required = Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
        float start = StartOffset(axis, required);
        if (ControlsSize(axis)) {
            child->SetInsetAndSizeFromParentEdge(axis, start, required);
        } else {
            // The child keeps its own size and is aligned within the slot it would have filled.
            float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            child->SetInsetAndSizeFromParentEdge(axis, start + (required - own) * alignment, own);
        }
    }
}

void LayoutGroup::PlaceAlong(int axis, float size) {
    const float alignment = AlignmentOnAxis(childAlignment_, axis);
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    // Room beyond the preferred total goes to flexible children by share: a surplus of 30 over 3
    // shares gives 10 each. With no shares, the whole block is moved by the alignment instead.
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        if (totalFlexible_[axis] == 0)
            pos = StartOffset(axis, totalPreferred_[axis] - PaddingSum(axis));
        else
            flexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink together: totals of 40 and 100 in a size of 70
    // put each halfway between its minimum and preferred size. Equal totals would divide by zero.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0, 1);
    for (RectTransform* child : LaidOutChildren(Object())) {
        ChildSizes s = SizesOf(*child, axis);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (ControlsSize(axis)) {
            child->SetInsetAndSizeFromParentEdge(axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            child->SetInsetAndSizeFromParentEdge(axis, pos + (childSize - own) * alignment, own);
        }
        // Advances by the slot rather than the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing_;
    }
}

} // namespace vx
