/*
 * Turns a tap on a command into an order for the security blueprint found below the level's
 * generator. The button starts locked and takes taps once CommandButtons::Disable(false) unlocks
 * it. A tap that goes through lights this glow, sets the command and has the bar lock all its
 * buttons.
 */
#include "game/ui/bars/CommandButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/blueprints/SecurityBlueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/ui/bars/CommandButtons.h"

namespace vx {

VX_REGISTER_COMPONENT(CommandButton)

void CommandButton::Describe(TypeBuilder<CommandButton>& t) {
    t.Field("glowImage", &CommandButton::glowImage).Field("commandIndex", &CommandButton::commandIndex);
    t.Method("Clicked", &CommandButton::Clicked);
}

void CommandButton::Awake() {
    level = Object().GetComponentInParent<Level>(true);
    commandButtons = Object().GetComponentInParent<CommandButtons>(true);
    button = GetComponent<Button>();
    if (Button* b = button.Get()) {
        b->SetInteractable(false);
        b->onClick.AddListener(*this, [this] { Clicked(); });
    }
    const Level* l = level.Get();
    // With securityCommands 2, indexes 0 and 1 stay while 2 and 3 are removed. Without a level the
    // button stays.
    if (!l || commandIndex < l->securityCommands)
        ShowGlow(false);
    else
        Object().GetWorld().Remove(&Object());
}

void CommandButton::Clicked() {
    Level* l = level.Get();
    if (!l || l->OutOfFocus()) return;
    const Generator* generator = l->generator.Get();
    SecurityBlueprint* security =
        generator ? generator->Object().GetComponentInChildren<SecurityBlueprint>() : nullptr;
    // With no security blueprint out, the tap ends before any glow, sound or lock, so the button
    // can be tapped again.
    if (!security) return;
    ShowGlow(true);
    if (LevelSounds* sounds = l->Sounds()) sounds->PlayMenuSoundOverlay("menuSelect");
    security->SetCommand(commandIndex);
    // Locking through the bar leaves the glows alone, so the one lit above stays on.
    if (CommandButtons* bar = commandButtons.Get()) bar->Disable(true);
}

void CommandButton::ShowGlow(bool shown) {
    if (const Image* glow = glowImage.Get()) glow->Object().SetActive(shown);
}

} // namespace vx
