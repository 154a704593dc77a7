/*
 * Holds the command buttons together so that they lock and unlock as one. Each CommandButton calls
 * Disable(true) after its tap; Disable(false) opens the next choice.
 */
#include "game/ui/bars/CommandButtons.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/level/controller/Level.h"
#include "game/ui/bars/CommandButton.h"

namespace vx {

VX_REGISTER_COMPONENT(CommandButtons)

void CommandButtons::Describe(TypeBuilder<CommandButtons>&) {}

void CommandButtons::Awake() {
    const Level* level = Object().GetComponentInParent<Level>(true);
    // Command mode needs both monoSpark and a securityCommands other than 0.
    if (level && !(level->monoSpark && level->securityCommands != 0)) {
        Object().GetWorld().Remove(&Object());
        return;
    }
    commands.clear();
    for (CommandButton* c : Object().GetComponentsInChildren<CommandButton>(true))
        commands.emplace_back(c);
}

void CommandButtons::Disable(bool disable) {
    for (const Ref<CommandButton>& c : commands) {
        CommandButton* command = c.Get();
        // The list also takes in inactive buttons, and ones beyond the level's command count may
        // still be awaiting removal.
        if (!command || command->Object().PendingRemoval()) continue;
        if (Button* b = command->button.Get()) b->SetInteractable(!disable);
        if (!disable) command->ShowGlow(false);
    }
}

} // namespace vx
