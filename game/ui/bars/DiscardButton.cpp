/*
 * Marks the blueprint below the level's generator for discarding when the button is tapped. The
 * button is locked from creation until SetLocked(false), and a tap that finds a blueprint locks it
 * again, so one unlock allows one discard.
 */
#include "game/ui/bars/DiscardButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/interfaces/LevelSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(DiscardButton)

void DiscardButton::Describe(TypeBuilder<DiscardButton>& t) {
    t.Field("glowImage", &DiscardButton::glowImage);
    t.Method("Clicked", &DiscardButton::Clicked);
}

void DiscardButton::Awake() {
    level = Object().GetComponentInParent<Level>(true);
    button = GetComponent<Button>();
    if (Button* b = button.Get()) {
        b->SetInteractable(false);
        b->onClick.AddListener(*this, [this] { Clicked(); });
    }
    if (const Image* glow = glowImage.Get()) glow->Object().SetActive(false);
}

void DiscardButton::Clicked() {
    Level* l = level.Get();
    if (!l || l->OutOfFocus()) return;
    const Generator* generator = l->generator.Get();
    Blueprint* blueprint = generator ? generator->Object().GetComponentInChildren<Blueprint>() : nullptr;
    // With no blueprint out, the tap ends without sound or glow and the button stays unlocked.
    if (!blueprint) return;
    if (LevelSounds* sounds = l->Sounds()) sounds->PlayMenuSoundOverlay("menuSelect");
    blueprint->SetDiscard();
    if (const Image* glow = glowImage.Get()) glow->Object().SetActive(true);
    // Locked after the discard is set, so a second tap cannot mark the blueprint again before the
    // next SetLocked(false).
    if (Button* b = button.Get()) b->SetInteractable(false);
}

// The glow goes out for either value, so locking also clears the mark of an earlier tap.
void DiscardButton::SetLocked(bool locked) {
    if (Button* b = button.Get()) b->SetInteractable(!locked);
    if (const Image* glow = glowImage.Get()) glow->Object().SetActive(false);
}

} // namespace vx
