/*
 * Measures a UI tree and then places it, for width first and then for height. CalculateInputs
 * refreshes the sizes from the leaves up and Control sets rectangles from the root down, so a
 * parent reads fresh child sizes and a child starts from a settled parent.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace vx::LayoutRebuilder {
namespace {

void CalculateInputs(SceneObject& object, int axis) {
    if (!object.ActiveInHierarchy()) return;
    // A child without a RectTransform is passed over together with everything below it.
    for (const auto& child : object.Children())
        if (child->GetComponent<RectTransform>()) CalculateInputs(*child, axis);
    for (const auto& c : object.Components())
        if (auto* source = dynamic_cast<LayoutSource*>(c.get()); source && c->Enabled())
            source->CalculateLayoutInput(axis);
}

void Control(SceneObject& object, int axis) {
    if (!object.ActiveInHierarchy()) return;
    // Components may sit in any order, so pass 0 settles the object's own size before pass 1
    // divides it among the children.
    for (int pass = 0; pass < 2; ++pass) {
        const bool selfPass = pass == 0;
        for (const auto& c : object.Components()) {
            auto* controller = dynamic_cast<LayoutController*>(c.get());
            if (controller && c->Enabled() && controller->ControlsSelf() == selfPass)
                controller->SetLayout(axis);
        }
    }
    for (const auto& child : object.Children())
        if (child->GetComponent<RectTransform>()) Control(*child, axis);
}

} // namespace

void Rebuild(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root.Object(), axis);
        Control(root.Object(), axis);
    }
}

} // namespace vx::LayoutRebuilder
