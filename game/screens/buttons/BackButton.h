#pragma once
// A button that leaves for another scene: `sceneName`, or, left empty on a
// selection screen, the scene of that screen's mode. It disables itself on the
// first press, so a second press cannot start a second transition.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;
class SoundManager;

class BackButton : public Component {
    VX_COMPONENT(BackButton, Component)
public:
    std::string sceneName;
    Ref<Button> button;
    Ref<SoundManager> soundManager;
    Ref<SceneObject> transitionCanvas;

    /// Before the first frame: binds Clicked and, with no scene, takes the selection canvas's mode.
    void Start() override;
    /// Disables the button, plays "menuCancel" and changes to sceneName.
    virtual void Clicked();

    static void Describe(TypeBuilder<BackButton>& t);
};

} // namespace vx
