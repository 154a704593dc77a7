#pragma once
// The simplest framed panel: a pop-up with a close button. An open-menu button
// pauses the game and opens it; closing it resumes the game.

#include <vector>

#include "game/story/panels/FramedMenu.h"

namespace vx {

class Button;

class PopupMenu : public FramedMenu {
    VX_COMPONENT(PopupMenu, FramedMenu)
public:
    std::vector<Ref<SceneObject>> contents; // shown and hidden by ActivateContents
    Ref<Button> closeButton;
    Ref<SceneObject> soundManager; // tagged "SoundManager", found before the first frame

    /// Finds the sound manager and binds the close button.
    void Start() override;

    /// Runs the base (deactivate or destroy), then resumes the audio, the time scale and the step.
    void OnClosed() override;
    void ActivateContents(bool active) override;

    /// The close button's click: plays "menuCancel" and closes.
    void ClosePopupMenu();

    static void Describe(TypeBuilder<PopupMenu>& t);
};

} // namespace vx
