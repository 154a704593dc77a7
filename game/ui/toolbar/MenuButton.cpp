/*
 * On a click, sends "Open" to the menu overlay, which Start looks up under the level if the scene
 * set none.
 */
#include "game/ui/toolbar/MenuButton.h"

#include "engine/ui/Button.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/FailResetMenu.h"

namespace vx {

VX_REGISTER_COMPONENT(MenuButton)

void MenuButton::Describe(TypeBuilder<MenuButton>& t) {
    t.Field("menuCanvas", &MenuButton::menuCanvas);
    t.Method("Clicked", &MenuButton::Clicked);
}

void MenuButton::Start() {
    level = Object().GetComponentInParent<Level>(true);
    // The search goes by the FailResetMenu type, so a cast to Component is needed to reach the
    // scene object that holds the menu.
    if (!menuCanvas && level)
        if (auto* menu = level->Object().GetComponentInChildren<FailResetMenu>(true))
            if (auto* component = dynamic_cast<Component*>(menu)) menuCanvas = &component->Object();
    button = GetComponent<Button>();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

void MenuButton::Clicked() {
    const Level* l = level.Get();
    // Without a level there is no focus to check, and the click goes through.
    if (l && l->outOfFocus) return;
    if (SceneObject* menu = menuCanvas.Get()) menu->SendMessage("Open");
}

} // namespace vx
