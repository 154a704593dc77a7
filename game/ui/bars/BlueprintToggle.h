#pragma once
// One upgrade of the upgrade-mode bar: a toggle with the upgrade's icon, its
// remaining count and a glow behind it while it is the chosen upgrade.
//
// A toggle is hidden (removed on creation), unused (count 0 from the start;
// never reacts), live (selected or not) or spent (count used up: switched off
// and no longer interactable). The icon's state machine gets the bools
// "active", "unused" and "selected".

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Animator;
class BlueprintToggles;
class Image;
class Level;
class Toggle;

class BlueprintToggle : public Component {
    VX_COMPONENT(BlueprintToggle, Component)
public:
    Ref<Image> glowImage;
    Ref<Image> iconImage; // carries the icon's state machine
    Ref<Image> countImage;
    int upgradeIndex = 0; // the special toggle takes the level's special upgrade index
    bool specialUpgrade = false;
    float animationSpeed = 1;
    Ref<Level> level;
    Ref<BlueprintToggles> toggles;
    Ref<Toggle> toggle;
    Ref<Animator> iconAnimator;

    /// Finds the level and hides the toggle where the level has no use for it;
    /// otherwise finds the bar, its toggle control and the icon's state machine.
    void Awake() override;
    /// Places the parts, shows the count and attaches Toggled unless the count is 0.
    void Start() override;

    /// Anchors glow, icon and count at the bar's positions for the screen's orientation.
    void SetPosition();
    /// Shows the remaining count with the bar's count sprites and returns it.
    int SetCount();
    void Toggled(bool selected);
    /// On, and selected while the level was in focus.
    bool IsOn() const;
    /// Redraws the count; a count used up switches the toggle off for good.
    void Refresh();

    static void Describe(TypeBuilder<BlueprintToggle>& t);

private:
    int Count() const;
    void SetBool(const char* name, bool value);
    void SetCountColor(float grey);
    void ShowGlow(bool shown);
};

} // namespace vx
