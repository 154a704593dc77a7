/*
 * Connects a button to the options panel, which it finds by tag because the panel is not part of
 * the button's own scene values. Start fills both references and binds the click; Clicked uses
 * them.
 */
#include "game/screens/buttons/OptionsButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(OptionsButton)

void OptionsButton::Describe(TypeBuilder<OptionsButton>& t) {
    t.Method("Clicked", &OptionsButton::Clicked);
}

void OptionsButton::Start() {
    World& world = Object().GetWorld();
    if (SceneObject* o = world.FindWithTag("SoundManager")) soundManager = o->GetComponent<SoundManager>();
    if (SceneObject* o = world.FindWithTag("OptionsCanvas")) optionsCanvas = o->GetComponent<OptionsCanvas>();
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

void OptionsButton::Clicked() {
    // Each reference is checked on its own, so the panel still opens, silently, without a sound
    // manager.
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound("menuOpen");
    if (OptionsCanvas* options = optionsCanvas.Get()) options->OpenMenu();
}

} // namespace vx
