#pragma once
// The toolbar's menu button: opens the level's menu overlay, unless the level
// is already out of focus (a menu, help or dialogue is up).

#include "game/ui/toolbar/ToolbarEndButton.h"

namespace vx {

class Button;
class Level;

class MenuButton : public ToolbarEndButton {
    VX_COMPONENT(MenuButton, ToolbarEndButton)
public:
    Ref<SceneObject> menuCanvas; // the level's menu overlay, asked to "Open"
    Ref<Button> button;
    Ref<Level> level;

    /// Before the first frame: finds the level (and, when the scene names none,
    /// the overlay: the level's fail menu) and its own button, and attaches Clicked.
    void Start() override;
    void Clicked();

    static void Describe(TypeBuilder<MenuButton>& t);
};

} // namespace vx
