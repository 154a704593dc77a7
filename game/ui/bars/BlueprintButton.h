#pragma once
// One upgrade of the deploy-mode bar: a button with the upgrade's icon and its
// remaining count. A tap has the generator release one blueprint of that
// upgrade.
//
// A button is live (pressable while the bar is not locked), locked (while a
// deployed blueprint is out) or retired (its count reached 0, or was 0 from the
// start; permanent). The icon's state machine gets the bools "active" and
// "unused". The special button stands for the level's special upgrade: it takes
// that upgrade's index and is hidden in levels that have none.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Animator;
class BlueprintButtons;
class Button;
class Image;
class Level;

class BlueprintButton : public Component {
    VX_COMPONENT(BlueprintButton, Component)
public:
    Ref<Image> iconImage; // carries the icon's state machine
    Ref<Image> countImage;
    int blueprintIndex = 0; // upgrade index
    bool specialUpgrade = false; // replaced by the level's special upgrade index
    Ref<Level> level;
    Ref<BlueprintButtons> buttons;
    Ref<Button> button;
    bool zero = false; // retired: the count is 0; never cleared
    Ref<Animator> iconAnimator;

    /// Finds the level, the bar, its own button and the icon's state machine; the
    /// special button takes the special upgrade's index, or hides itself without one.
    void Awake() override;
    /// Places the parts, attaches Clicked and shows the count; retires a count of 0.
    void Start() override;

    /// Anchors icon and count at the bar's positions for the screen's orientation.
    void SetPosition();
    /// Shows the remaining count with the bar's count sprites and returns it.
    int SetCount();
    /// Redraws the count; a count used up retires the button.
    void Refresh();
    /// Locks (true) or gives back (false) the button; a retired one stays unusable.
    void Disable(bool disable);
    void Clicked();

    static void Describe(TypeBuilder<BlueprintButton>& t);

private:
    int Count() const;
    void SetBool(const char* name, bool value);
    void SetInteractable(bool interactable);
};

} // namespace vx
