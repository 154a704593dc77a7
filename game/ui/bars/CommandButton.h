#pragma once
// One command of the command-mode bar (0 jump, 1 launch, 2 blast, 3 turn). A
// level with securityCommands n keeps the first n; the others remove
// themselves. The glow stays lit while the command runs.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;
class CommandButtons;
class Image;
class Level;

class CommandButton : public Component {
    VX_COMPONENT(CommandButton, Component)
public:
    Ref<Button> button;
    Ref<Image> glowImage;
    int commandIndex = 0;
    Ref<Level> level;
    Ref<CommandButtons> commandButtons;

    /// Locks its own button and attaches Clicked; removes itself when the level
    /// offers fewer commands.
    void Awake() override;
    /// Arms the command on the security blueprint and locks the bar.
    void Clicked();
    void ShowGlow(bool shown);

    static void Describe(TypeBuilder<CommandButton>& t);
};

} // namespace vx
