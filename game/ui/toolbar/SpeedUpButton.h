#pragma once
// The toolbar's fast-forward and single-step button. While the game runs,
// holding it fast-forwards (the level's fastForwardMult, with the level's
// sounds at a quarter, the speed-up sound looping and the music paused) from
// the end of the next simulation step until the end of the step after it is
// let go. While the game is paused, a click runs two simulation steps and
// pauses again; further speed-up input is ignored until that has finished.

#include <memory>

#include "game/ui/toolbar/ToolbarButton.h"

namespace vx {

class Button;
class Image;
class PauseButton;
class Sprite;
struct PointerEvent;

class SpeedUpButton : public ToolbarButton {
    VX_COMPONENT(SpeedUpButton, ToolbarButton)
public:
    std::shared_ptr<const Sprite> speedUpSprite, stepSprite; // icon while running, resp. paused
    Ref<Image> icon;
    Ref<Button> button;    // its own, found on creation
    bool disabled = false; // a single step is running

    /// On creation: the base, then its own button.
    void Awake() override;
    /// Before the first frame: attaches Clicked to the button.
    void Start() override;

    /// Fast-forward icon while the game runs, step icon while it is paused.
    void UpdateIcon();
    /// Paused: one single step.
    void Clicked();
    /// Running: fast-forward from the end of the next step.
    void OnPointerDown(PointerEvent e);
    /// Running: back to normal speed at the end of the next step.
    void OnPointerUp(PointerEvent e);
    void OnPointerExit(PointerEvent e);

    static void Describe(TypeBuilder<SpeedUpButton>& t);

private:
    void SpeedUp();
    void SlowDown();
    Routine SpeedUpAfterFixedUpdate();
    Routine SlowDownAfterFixedUpdate();
    Routine StepOneFixedUpdate();
    PauseButton* Pause() const;
};

} // namespace vx
