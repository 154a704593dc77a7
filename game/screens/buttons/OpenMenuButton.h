#pragma once
// Opens a framed panel of the scene (a pop-up) over a paused game; the panel
// resumes the game when it closes.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class FramedMenu;
class SoundManager;

class OpenMenuButton : public Component {
    VX_COMPONENT(OpenMenuButton, Component)
public:
    Ref<FramedMenu> framedMenu;
    Ref<SoundManager> soundManager;

    void Start() override;
    /// Plays "menuSelect", pauses the game and opens the panel.
    void Clicked();

    static void Describe(TypeBuilder<OpenMenuButton>& t);
};

} // namespace vx
