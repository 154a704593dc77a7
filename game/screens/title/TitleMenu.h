#pragma once
// The title's menu of buttons. Which buttons it carries is scene data; it only
// opens after its own delay and keeps the buttons a comfortable height for the
// way the screen is held: taller when the screen is narrower than it is tall.
// A rotation changes the heights on the next frame.

#include <vector>

#include "engine/assets/Reflect.h"
#include "game/story/panels/FramedMenu.h"

namespace vx {

class Button;
class Camera;
class SoundManager;

class TitleMenu : public FramedMenu {
    VX_COMPONENT(TitleMenu, FramedMenu)
public:
    std::vector<Ref<Button>> buttons;
    float openDelay = 1;       // scaled seconds from the scene's start to ShowMenu
    float horButtonSize = 110; // button height on a landscape screen
    float verButtonSize = 150; // on a portrait screen
    Ref<Camera> mainCamera;
    float cameraAspect = 0; // the aspect ratio last applied
    Ref<SoundManager> soundManager;

    /// On creation: finds the sound manager and the camera, sets the heights,
    /// hides the menu and shows it after openDelay.
    void Awake() override;
    /// Every frame: sets the heights again when the camera's aspect ratio changed.
    void Update() override;
    /// Plays "menuOpen" and opens the panel.
    void ShowMenu();
    void ResetAspect();
    void ActivateContents(bool active) override;

    static void Describe(TypeBuilder<TitleMenu>& t);
};

} // namespace vx
