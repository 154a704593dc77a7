#pragma once
// The deploy-mode selection bar: one button per upgrade and the discard button.
// The player taps an upgrade; the generator releases one blueprint of it and
// the bar stays locked until that blueprint's spark is back. While the player
// may choose, a panel of pointers bobs above the bar (on real time, so it moves
// while the game is paused). The bar removes itself from levels that are not in
// deploy mode.
//
// The cycle: choosing (buttons live, panel shown, discard locked) → tap →
// blueprint out (buttons locked, panel hidden, discard usable while further
// blueprints remain) → spark given up (discard locked) → spark back (buttons
// given back).

#include <memory>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/UpgradeButtonBar.h"

namespace vx {

class BlueprintButton;
class ControlsStrip;
class DiscardButton;
class RectTransform;
class SceneObject;
class Sprite;

class BlueprintButtons : public Component, public UpgradeButtonBar {
    VX_COMPONENT(BlueprintButtons, Component)
public:
    Ref<ControlsStrip> controlsStrip;                        // the strip behind the bar
    Ref<SceneObject> buttonsPanel;                           // shown while the player may choose
    std::vector<Ref<RectTransform>> panelPointers;           // bob between y 80 and 85
    std::vector<std::shared_ptr<const Sprite>> countSprites; // n shows n; the last serves for more
    float iconHorX = 0, iconHorY = 0, textHorX = 0, textHorY = 0;     // landscape
    float iconVertX = 0, iconVertY = 0, textVertX = 0, textVertY = 0; // portrait
    std::vector<Ref<BlueprintButton>> buttons;                        // every button below, in child order
    Ref<DiscardButton> discardButton;                                 // the first one below

    /// Removes the bar (and its panel) unless the level is in deploy mode;
    /// otherwise gathers its buttons.
    void Awake() override;
    /// Bobs the pointers.
    void Update() override;

    void Refresh() override;
    /// Locks or gives back every button. Locking lets the discard button be used
    /// while uses remain; giving back locks it. The panel shows while unlocked.
    void Disable(bool disable) override;
    /// The discard button's lock; its glow goes out either way.
    void DisableDiscard(bool disable) override;
    /// Re-places every button for the screen's orientation, then re-sizes the strip.
    void ResetPositions() override;

    static void Describe(TypeBuilder<BlueprintButtons>& t);
};

} // namespace vx
