/*
 * Closes the in-level menu in steps: Clicked starts the Cancel routine, which waits for the gear
 * to rest, then hands over to Gear::Exit, whose callback calls Close. The cancelling flag spans
 * all these steps and keeps a second press out.
 */
#include "game/ui/menu/CancelButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/progress/LastingObjects.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"
#include "game/ui/menu/Gear.h"
#include "game/ui/menu/MenuCanvas.h"

namespace vx {

VX_REGISTER_COMPONENT(CancelButton)

void CancelButton::Describe(TypeBuilder<CancelButton>& t) {
    t.Field("gear", &CancelButton::gear);
    t.Method("Clicked", &CancelButton::Clicked).Method("Close", &CancelButton::Close);
}

void CancelButton::Awake() {
    menuCanvas = Object().GetComponentInParent<MenuCanvas>(true);
    World& world = Object().GetWorld();
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    if (SceneObject* o = FindLasting(world, Lasting::TRANSITION_CANVAS))
        transitionCanvas = o->GetComponent<TransitionCanvas>();
    optionsCanvas = FindLasting<OptionsCanvas>(world, Lasting::OPTIONS_CANVAS);
}

void CancelButton::Start() {
    button = GetComponent<Button>();
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

void CancelButton::Clicked() {
    if (cancelling) return;
    cancelling = true;
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSoundOverlay(sounds->menuCancel);
    StartRoutine("Cancel", Cancel());
}

Routine CancelButton::Cancel() {
    while (gear && gear->Rotating())
        co_await NextFrame();
    // Checked only after the wait: Gear::Rotate clears its rotating flag and runs the button's
    // action without a pause between, so the action's effect is already visible here.
    if (ActionTookOver()) {
        cancelling = false;
        co_return;
    }
    Gear* g = gear.Get();
    if (!g || !g->Object().ActiveInHierarchy()) { // nothing to roll out
        Close();
        co_return;
    }
    // The roll-out runs as the gear's own routine. The callback holds a Ref and not a bare
    // pointer, as this button may be gone by the time the gear has left.
    g->StartRoutine("Exit", g->Exit([self = Ref<CancelButton>(this)] {
        if (CancelButton* cancel = self.Get()) cancel->Close();
    }));
}

bool CancelButton::ActionTookOver() const {
    const TransitionCanvas* overlay = transitionCanvas.Get();
    const OptionsCanvas* options = optionsCanvas.Get();
    return (overlay && overlay->Transitioning()) || (options && options->IsOpen());
}

void CancelButton::Close() {
    // Cleared first, so that a menu opened again accepts a new cancel.
    cancelling = false;
    if (MenuCanvas* menu = menuCanvas.Get()) menu->Close();
}

} // namespace vx
