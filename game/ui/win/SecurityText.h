#pragma once
// A label showing the player's security level as a plain number, set once on creation.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class SecurityText : public Component {
    VX_COMPONENT(SecurityText, Component)
public:
    /// On creation: writes the temporary state's security level (tag "GameData") into its label.
    void Awake() override;
};

} // namespace vx
