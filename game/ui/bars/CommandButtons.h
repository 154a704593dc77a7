#pragma once
// The command-mode bar: the commands the player may give the level's security
// blueprint. A command locks every button until the security blueprint asks
// for the next one. The bar removes itself from levels that are not in command
// mode.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/CommandButtonBar.h"

namespace vx {

class CommandButton;

class CommandButtons : public Component, public CommandButtonBar {
    VX_COMPONENT(CommandButtons, Component)
public:
    std::vector<Ref<CommandButton>> commands; // every command button below, in child order

    /// Removes the bar unless the level is in command mode; otherwise gathers its buttons.
    void Awake() override;
    /// Locks (true) or gives back (false) every remaining button; giving back puts the glows out.
    void Disable(bool disable) override;

    static void Describe(TypeBuilder<CommandButtons>& t);
};

} // namespace vx
