#pragma once
// The desktop's keys on a menu scene, each reaching its button as a touch's
// click would, and used up (Keyboard::Take):
//   Escape        the open options panel's Cancel; with nothing open, the back button
//   Enter, Space  an open dialogue's only button, or the one on the right of a choice
// A dialogue that is open keeps Escape from leaving the scene under it.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class MenuKeys : public Component {
    VX_COMPONENT(MenuKeys, Component)
public:
    Ref<SceneObject> backButton;

    void Update() override;

    /// What Escape presses now, or nullptr.
    SceneObject* EscapeTarget() const;

    static void Describe(TypeBuilder<MenuKeys>& t);
};

} // namespace vx
