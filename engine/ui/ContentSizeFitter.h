#pragma once
// Sizes its own object to what the object's layout sources ask for: on each
// axis, unconstrained (left alone), the minimum size or the preferred size.
// The size is set keeping the anchors, around the pivot.

#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiEnumCodec.h"

namespace vx {

template <class T> class TypeBuilder;

class ContentSizeFitter : public Component, public LayoutController {
    VX_COMPONENT(ContentSizeFitter, Component)
public:
    enum class FitMode { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };

    FitMode HorizontalFit() const { return horizontalFit_; }
    FitMode VerticalFit() const { return verticalFit_; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

    static void Describe(TypeBuilder<ContentSizeFitter>& t);

private:
    void Changed() const;

    FitMode horizontalFit_ = FitMode::UNCONSTRAINED;
    FitMode verticalFit_ = FitMode::UNCONSTRAINED;
};

template <> struct UiEnumNames<ContentSizeFitter::FitMode> {
    static constexpr const char* NAMES[] = {"Unconstrained", "MinSize", "PreferredSize"};
};

} // namespace vx
