#pragma once
// A control that does something when clicked: a pointer went down and came up
// on it while it was interactable. Listeners are attached in code.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class Button : public Selectable {
    VX_COMPONENT(Button, Selectable)
public:
    UiEvent<> onClick;

    /// A click from code: the listeners run if the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEvent e);

    static void Describe(TypeBuilder<Button>& t);
};

} // namespace vx
