/*
 * Turns key presses into the same click event a pointer would deliver, at most one a frame. Update
 * takes the keys; EscapeTarget decides what Escape means at that moment, asking PanelKeys about
 * open panels before falling back to the scene's own back button.
 */
#include "game/screens/buttons/MenuKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/ui/toolbar/PanelKeys.h"

namespace vx {

VX_REGISTER_COMPONENT(MenuKeys)

void MenuKeys::Describe(TypeBuilder<MenuKeys>& t) {
    t.Field("backButton", &MenuKeys::backButton);
}

SceneObject* MenuKeys::EscapeTarget() const {
    const World& world = GetEngine().GetWorld();
    if (SceneObject* cancel = PanelKeys::OptionsCancel(world)) return cancel;
    // With a dialogue open Escape has no target: the key is used up all the same, and the back
    // button under the dialogue stays unpressed.
    if (PanelKeys::DialogueButton(world)) return nullptr;
    SceneObject* back = backButton.Get();
    const Selectable* control = back ? back->GetComponent<Selectable>() : nullptr;
    return control && back->ActiveInHierarchy() && control->IsInteractable() ? back : nullptr;
}

void MenuKeys::Update() {
    Keyboard* keys = GetEngine().Get<Keyboard>();
    if (!keys) return;
    SceneObject* target = nullptr;
    if (keys->Take(Key::ESCAPE)) target = EscapeTarget();
    if (!target && (keys->Take(Key::ENTER) || keys->Take(Key::SPACE)))
        target = PanelKeys::DialogueButton(GetEngine().GetWorld());
    if (target) EventSystem::Deliver(*target, PointerHandler::CLICK, PointerEvent{});
}

} // namespace vx
