#pragma once
// The upgrade-mode selection bar: the toggles of the level's upgrades, of which
// the player switches one on before touching a blueprint to convert it. It
// removes itself from levels that are not in upgrade mode.

#include <memory>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/UpgradeToggleBar.h"

namespace vx {

class BlueprintToggle;
class ControlsStrip;
class Sprite;

class BlueprintToggles : public Component, public UpgradeToggleBar {
    VX_COMPONENT(BlueprintToggles, Component)
public:
    Ref<ControlsStrip> controlsStrip;                                   // the strip behind the bar
    std::vector<std::shared_ptr<const Sprite>> countSprites;            // n shows n; the last serves for more
    float iconHorX = 0, iconHorY = 0, countHorX = 0, countHorY = 0;     // landscape
    float iconVertX = 0, iconVertY = 0, countVertX = 0, countVertY = 0; // portrait
    std::vector<Ref<BlueprintToggle>> toggles; // the active toggles below, in child order

    /// Removes the bar unless the level is in upgrade mode.
    void Awake() override;
    /// Gathers the toggles that stayed.
    void Start() override;

    int BlueprintSelected() const override;
    void Refresh() override;
    /// Re-places every toggle for the screen's orientation, then re-sizes the strip.
    void ResetPositions() override;

    static void Describe(TypeBuilder<BlueprintToggles>& t);
};

} // namespace vx
