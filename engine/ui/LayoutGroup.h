#pragma once
// Lays its children out in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), one after another in sibling order, inside its own
// rectangle less the padding (which may be negative, reaching past the edges).
//
// Along the row, each child gets its preferred size, growing towards it from
// its minimum when there is less room, and shares the room beyond by its
// flexible size; with no flexible child the row sits where the alignment puts
// it. Across the row, each child fills the room up to its preferred size (all
// of it when flexible) and sits by the alignment. A child whose size is not
// controlled keeps its own size and is placed by the alignment in its cell.
// Force expand counts every child as flexible (at least 1) on that axis.

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiAlignment.h"

namespace vx {

template <class T> class TypeBuilder;
class RectTransform;

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(RecordBuilder<UiPadding>& r) {
        r.Field("left", &UiPadding::left)
            .Field("right", &UiPadding::right)
            .Field("top", &UiPadding::top)
            .Field("bottom", &UiPadding::bottom);
    }
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
    VX_COMPONENT(LayoutGroup, Component)
public:
    const UiPadding& Padding() const { return padding_; }
    void SetPadding(UiPadding padding);
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    UiAlignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(UiAlignment alignment);
    bool ChildControlWidth() const { return controlWidth_; }
    bool ChildControlHeight() const { return controlHeight_; }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildControlWidth(bool on) { Set(controlWidth_, on); }
    void SetChildControlHeight(bool on) { Set(controlHeight_, on); }
    void SetChildForceExpandWidth(bool on) { Set(expandWidth_, on); }
    void SetChildForceExpandHeight(bool on) { Set(expandHeight_, on); }
    /// True for a column, false for a row.
    virtual bool IsVertical() const = 0;

    // LayoutSource: the group's totals.
    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return totalMin_[axis]; }
    float PreferredSize(int axis) const override { return totalPreferred_[axis]; }
    float FlexibleSize(int axis) const override { return totalFlexible_[axis]; }
    // LayoutController: places the children.
    void SetLayout(int axis) override;

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

    static void Describe(TypeBuilder<LayoutGroup>& t);

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float PaddingSum(int axis) const;
    void PlaceAcross(int axis, float size);
    void PlaceAlong(int axis, float size);
    bool ControlsSize(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
    bool ForceExpands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }
    void Set(bool& field, bool value);
    void Changed() const;

    UiPadding padding_;
    float spacing_ = 0;
    UiAlignment childAlignment_ = UiAlignment::UPPER_LEFT;
    bool controlWidth_ = true, controlHeight_ = true;
    bool expandWidth_ = true, expandHeight_ = true;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

} // namespace vx
