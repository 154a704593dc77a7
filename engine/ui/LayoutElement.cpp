/*
 * Stores size overrides for one object and marks its layout dirty when a setter changes them or
 * the component is switched on or off.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace vx {

VX_REGISTER_COMPONENT(LayoutElement)

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    Changed();
}

// The six size setters share this, so none of them can forget the layout mark.
void LayoutElement::Set(float& field, float value) {
    field = value;
    Changed();
}

// Without a RectTransform there is no layout to mark.
void LayoutElement::Changed() const {
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

} // namespace vx
