/*
 * Routes pointer clicks and calls from code through one check, so that onClick fires only while
 * the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Reflect.h"

namespace vx {

VX_REGISTER_COMPONENT(Button)

void Button::Describe(TypeBuilder<Button>& t) {
    t.Method("OnPointerClick", &Button::OnPointerClick).Method("Press", &Button::Press);
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent) {
    Press();
}

} // namespace vx
