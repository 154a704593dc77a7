/*
 * Passes a press on to the level, which is looked up afresh at each click; with no level above,
 * the press does nothing.
 */
#include "game/ui/menu/FailResetButton.h"

#include "engine/ui/Button.h"
#include "game/level/controller/Level.h"

namespace vx {

VX_REGISTER_COMPONENT(FailResetButton)

void FailResetButton::Describe(TypeBuilder<FailResetButton>& t) {
    t.Method("Clicked", &FailResetButton::Clicked);
}

void FailResetButton::Start() {
    if (Button* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { Clicked(); });
}

void FailResetButton::Clicked() {
    if (Level* level = Object().GetComponentInParent<Level>(true)) level->TestReset();
}

} // namespace vx
