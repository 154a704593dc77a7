/*
 * Passes the level's bar commands on to the upgrade buttons, the discard button, the pointer panel
 * and the strip. Awake collects the children, or removes the bar when the level doesn't use it,
 * and the other methods work on what it collected. Each Ref is tested before use, so a part that
 * is absent is passed over.
 */
#include "game/ui/bars/BlueprintButtons.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Sprite.h"
#include "game/level/controller/Level.h"
#include "game/ui/bars/BlueprintButton.h"
#include "game/ui/bars/ControlsStrip.h"
#include "game/ui/bars/DiscardButton.h"

namespace vx {

VX_REGISTER_COMPONENT(BlueprintButtons)

void BlueprintButtons::Describe(TypeBuilder<BlueprintButtons>& t) {
    t.Field("controlsStrip", &BlueprintButtons::controlsStrip)
        .Field("buttonsPanel", &BlueprintButtons::buttonsPanel)
        .Field("panelPointers", &BlueprintButtons::panelPointers)
        .Field("countSprites", &BlueprintButtons::countSprites)
        .Field("iconHorX", &BlueprintButtons::iconHorX)
        .Field("iconHorY", &BlueprintButtons::iconHorY)
        .Field("textHorX", &BlueprintButtons::textHorX)
        .Field("textHorY", &BlueprintButtons::textHorY)
        .Field("iconVertX", &BlueprintButtons::iconVertX)
        .Field("iconVertY", &BlueprintButtons::iconVertY)
        .Field("textVertX", &BlueprintButtons::textVertX)
        .Field("textVertY", &BlueprintButtons::textVertY);
}

namespace {
/// Rises from 0 to `length` and falls back to 0, every 2 × `length`.
float PingPong(double t, float length) {
    // With length 0.5 the period is 1: t = 1.2 gives phase 0.2 and result 0.5 − 0.3 = 0.2. The
    // phase is taken in double so that a long running time loses little precision.
    const double period = 2.0 * length;
    const double phase = t - std::floor(t / period) * period;
    return static_cast<float>(length - std::abs(phase - length));
}
} // namespace

void BlueprintButtons::Awake() {
    const Level* level = Object().GetComponentInParent<Level>(true);
    // The bar is kept when there is no level above it. The panel is a separate reference, so it is
    // removed on its own.
    if (level && (!level->monoSpark || level->securityCommands > 0)) {
        World& world = Object().GetWorld();
        if (SceneObject* panel = buttonsPanel.Get()) world.Remove(panel);
        world.Remove(&Object());
        return;
    }
    buttons.clear();
    for (BlueprintButton* b : Object().GetComponentsInChildren<BlueprintButton>(true))
        buttons.emplace_back(b);
    discardButton = Object().GetComponentInChildren<DiscardButton>(true);
}

void BlueprintButtons::Update() {
    const float p = PingPong(GetEngine().GetTime().UnscaledTimeSinceStart(), 0.5f);
    for (const Ref<RectTransform>& r : panelPointers)
        if (RectTransform* pointer = r.Get())
            pointer->SetAnchoredPosition({pointer->AnchoredPosition().x, 80 + 10 * p});
}

void BlueprintButtons::Refresh() {
    for (const Ref<BlueprintButton>& b : buttons)
        if (BlueprintButton* button = b.Get()) button->Refresh();
}

void BlueprintButtons::Disable(bool disable) {
    for (const Ref<BlueprintButton>& b : buttons)
        if (BlueprintButton* button = b.Get()) button->Disable(disable);
    // Locked first, then opened only for a locked bar with uses left: upgradeCounts of {2, 0, 1}
    // add up to 3, so discard is usable, while all zeros leave it locked.
    DisableDiscard(true);
    const Level* level = Object().GetComponentInParent<Level>(true);
    int remaining = 0; // the special upgrade is not deployed from this bar
    if (level)
        for (int count : level->upgradeCounts)
            remaining += count;
    if (disable && remaining > 0) DisableDiscard(false);
    if (SceneObject* panel = buttonsPanel.Get()) panel->SetActive(!disable);
}

void BlueprintButtons::DisableDiscard(bool disable) {
    if (DiscardButton* discard = discardButton.Get()) discard->SetLocked(disable);
}

void BlueprintButtons::ResetPositions() {
    // SetPosition reads the screen size anew, so this is to be called after the screen has
    // changed.
    for (const Ref<BlueprintButton>& b : buttons)
        if (BlueprintButton* button = b.Get()) button->SetPosition();
    if (ControlsStrip* strip = controlsStrip.Get()) strip->SetSize();
}

} // namespace vx
