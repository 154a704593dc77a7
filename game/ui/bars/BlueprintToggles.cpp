/*
 * Answers for the whole set of upgrade toggles: which one is chosen, redrawing their counts, and
 * placing them again with the strip behind them. All of this works on the list that Start fills,
 * so before Start no upgrade counts as chosen and Refresh reaches no toggle. Entries whose toggle
 * has gone are skipped.
 */
#include "game/ui/bars/BlueprintToggles.h"

#include "engine/core/World.h"
#include "engine/world/Sprite.h"
#include "game/level/controller/Level.h"
#include "game/ui/bars/BlueprintToggle.h"
#include "game/ui/bars/ControlsStrip.h"

namespace vx {

VX_REGISTER_COMPONENT(BlueprintToggles)

void BlueprintToggles::Describe(TypeBuilder<BlueprintToggles>& t) {
    t.Field("controlsStrip", &BlueprintToggles::controlsStrip)
        .Field("countSprites", &BlueprintToggles::countSprites)
        .Field("iconHorX", &BlueprintToggles::iconHorX)
        .Field("iconHorY", &BlueprintToggles::iconHorY)
        .Field("countHorX", &BlueprintToggles::countHorX)
        .Field("countHorY", &BlueprintToggles::countHorY)
        .Field("iconVertX", &BlueprintToggles::iconVertX)
        .Field("iconVertY", &BlueprintToggles::iconVertY)
        .Field("countVertX", &BlueprintToggles::countVertX)
        .Field("countVertY", &BlueprintToggles::countVertY);
}

void BlueprintToggles::Awake() {
    const Level* level = Object().GetComponentInParent<Level>(true);
    // Without a level above, the bar stays.
    if (level && level->monoSpark) Object().GetWorld().Remove(&Object());
    toggles.clear();
}

// Gathers here and not in Awake, because toggles the level has no use for take themselves out
// during their own creation.
void BlueprintToggles::Start() {
    toggles.clear();
    for (BlueprintToggle* t : Object().GetComponentsInChildren<BlueprintToggle>())
        toggles.emplace_back(t);
}

int BlueprintToggles::BlueprintSelected() const {
    // The first toggle that is on wins, in list order. The result is its upgradeIndex, not its
    // place in the list; -1 means none is on.
    for (const Ref<BlueprintToggle>& t : toggles)
        if (const BlueprintToggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle->upgradeIndex;
    return -1;
}

void BlueprintToggles::Refresh() {
    for (const Ref<BlueprintToggle>& t : toggles)
        if (BlueprintToggle* toggle = t.Get()) toggle->Refresh();
}

void BlueprintToggles::ResetPositions() {
    for (const Ref<BlueprintToggle>& t : toggles)
        if (BlueprintToggle* toggle = t.Get()) toggle->SetPosition();
    if (ControlsStrip* strip = controlsStrip.Get()) strip->SetSize();
}

} // namespace vx
