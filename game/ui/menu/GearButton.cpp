/*
 * Links a UI button to the Gear above it: Awake caches both references, Start needs them to bind
 * the click, and Clicked hands the turn over to the wheel.
 */
#include "game/ui/menu/GearButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/SoundManager.h"
#include "game/ui/menu/Gear.h"

namespace vx {

VX_REGISTER_COMPONENT(GearButton)

void GearButton::Describe(TypeBuilder<GearButton>& t) {
    t.Method("Clicked", &GearButton::Clicked).Method("Rotated", &GearButton::Rotated);
}

void GearButton::Awake() {
    gear = Object().GetComponentInParent<Gear>(true);
    button = GetComponent<Button>();
}

void GearButton::Start() {
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
    if (Image* image = GetComponent<Image>()) image->SetAlphaHitTestMinimumThreshold(ALPHA_HIT_THRESHOLD);
}

void GearButton::Clicked() {
    Gear* g = gear.Get();
    // With no wheel above the button a click does nothing, so no turn is requested.
    if (!g || g->Rotating()) return;
    g->RotateTo(this);
}

SoundManager* GearButton::Sounds() const {
    const Gear* g = gear.Get();
    return g ? g->soundManager.Get() : nullptr;
}

} // namespace vx
