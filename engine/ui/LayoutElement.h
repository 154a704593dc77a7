#pragma once
// Overrides the sizes that the layout sees for its object: minimum, preferred
// and flexible width and height (negative: not set, the object's other sources
// decide), or takes the object out of its parent's layout altogether.

#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

namespace vx {

template <class T> class TypeBuilder;

class LayoutElement : public Component, public LayoutSource {
    VX_COMPONENT(LayoutElement, Component)
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const { return minWidth_; }
    float MinHeight() const { return minHeight_; }
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    float FlexibleWidth() const { return flexibleWidth_; }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }

    float MinSize(int axis) const override { return axis == 0 ? minWidth_ : minHeight_; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth_ : preferredHeight_; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }
    int LayoutPriority() const override { return 1; }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

    static void Describe(TypeBuilder<LayoutElement>& t);

private:
    void Set(float& field, float value);
    void Changed() const;

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

} // namespace vx
