#pragma once
// The toolbar's pause button. A click while the game runs pauses it at the end
// of the next simulation step (a pause never splits a step): the audio stops,
// the pause icon shows and every blueprint shows where it will settle. A click
// while paused resumes at once. Clicks during fast-forward are ignored.

#include <memory>

#include "game/ui/toolbar/ToolbarButton.h"

namespace vx {

class Button;
class Image;
class Sprite;

class PauseButton : public ToolbarButton {
    VX_COMPONENT(PauseButton, ToolbarButton)
public:
    std::shared_ptr<const Sprite> pauseSprite, playSprite; // icon while running, resp. paused
    Ref<Image> icon;
    Ref<Button> button; // its own, found on creation

    /// On creation: the base, then its own button.
    void Awake() override;
    /// Before the first frame: attaches Clicked to the button.
    void Start() override;

    /// Pauses after the next step, or resumes at once; also called twice by a single step.
    void Clicked();
    /// Back to running: audio on, pause icon hidden, settle markers hidden.
    void SetUnpaused();

    static void Describe(TypeBuilder<PauseButton>& t);

private:
    Routine PauseAfterFixedUpdate();
};

} // namespace vx
