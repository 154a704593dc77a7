/*
 * Turns taps on a panel's background into selecting and pressing one of its buttons. The option is
 * cached in a flag that Awake fills and the options listeners refresh, so the pointer handlers
 * read no save data. Each handler searches for the button afresh, so a click presses whichever is
 * available then, even if another was selected on the way down.
 */
#include "game/story/panels/AdvancePanel.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/level/interfaces/OptionsListeners.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"

namespace vx {

VX_REGISTER_COMPONENT(AdvancePanel)

void AdvancePanel::Describe(TypeBuilder<AdvancePanel>& t) {
    t.Field("advanceButtons", &AdvancePanel::advanceButtons);
    t.Method("CheckOptions", &AdvancePanel::CheckOptions)
        .Method("OnPointerDown", &AdvancePanel::OnPointerDown)
        .Method("OnPointerClick", &AdvancePanel::OnPointerClick);
}

void AdvancePanel::Awake() {
    World& world = Object().GetWorld();
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    // The listener holds a Ref and tests it, so a change of options after this panel is gone does
    // nothing.
    if (SceneObject* panel = FindLasting(world, Lasting::OPTIONS_CANVAS))
        for (OptionsListeners* listeners : panel->GetComponents<OptionsListeners>())
            listeners->AddListener([self = Ref<AdvancePanel>(this)] {
                if (self) self->CheckOptions();
            });
    CheckOptions();
}

void AdvancePanel::CheckOptions() {
    const SaveData* save = saveData.Get();
    bgAdvance = save && save->GetBoolOption(OPTION);
}

Button* AdvancePanel::FirstAvailable() const {
    for (const Ref<Button>& b : advanceButtons) {
        Button* button = b.Get();
        if (button && button->Object().ActiveInHierarchy() && button->IsInteractable()) return button;
    }
    return nullptr;
}

void AdvancePanel::OnPointerDown(PointerEvent) {
    if (!bgAdvance) return;
    if (Button* button = FirstAvailable()) button->Select();
}

void AdvancePanel::OnPointerClick(PointerEvent) {
    if (!bgAdvance) return;
    if (Button* button = FirstAvailable()) button->Press();
}

} // namespace vx
