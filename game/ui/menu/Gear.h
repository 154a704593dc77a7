#pragma once
// A large cog wheel that carries menu buttons around its rim. It rolls in from
// the right edge of the screen, turning as it comes; a press on one of its
// buttons turns the wheel the shorter way until that button stands at the zero
// angle (straight up), and only then does the button act; closing rolls the
// wheel off to the left. Every movement runs on real time, so the wheel works
// while the game is paused.
//
// States: off-screen (after ResetPosition) -> entering (rotating) -> resting
// (clicks accepted) -> turning (rotating) -> resting, the button acts -> ...
// -> leaving (rotating) -> off-screen, callback called. Deactivating the wheel's
// object stops its routines; the next Enter starts again from ResetPosition.

#include <functional>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Canvas;
class GearButton;
class RectTransform;
class SoundManager;

class Gear : public Component {
    VX_COMPONENT(Gear, Component)
public:
    // Scene values.
    Ref<Canvas> canvas;            // its scale factor turns screen pixels into canvas units
    float enterSeconds = 0.67f;    // rolling in, real time; also the speed of rolling out
    float enterRotation = 270;     // degrees turned while rolling in
    float rotationSeconds = 0.33f; // turning a button to the zero angle
    bool autoEnterOnStart = true;  // roll in by itself before the first frame

    // Set on creation.
    Ref<SoundManager> soundManager; // tag "SoundManager"
    Ref<RectTransform> rectTransform;
    float startX = 0; // resting anchored x, as laid out in the scene

    // Runtime.
    bool rotating = false;       // rolling in, rolling out or turning: buttons ignore clicks
    float enterOffset = 0;       // from the off-screen start position to startX
    Ref<GearButton> rotatingTo;  // the button being turned to the zero angle

    /// On creation: finds the sound manager and its rect, notes startX and goes off-screen.
    void Awake() override;
    /// Before the first frame: rolls in when autoEnterOnStart.
    void Start() override;

    /// Rolls in from beyond the right edge over enterSeconds, turning from
    /// -enterRotation to 0 degrees. A timed routine: start it on this component.
    Routine Enter();
    /// Rolls out to the left at the speed of entry, then calls `callback`.
    Routine Exit(std::function<void()> callback);
    /// Turns `button` to the zero angle (as a click on it, without the rotating check).
    void RotateTo(GearButton* button);
    /// The turning itself, the shorter way, over rotationSeconds.
    Routine Rotate();
    /// Just beyond the right edge of the screen, turned back by enterRotation.
    void ResetPosition();
    bool Rotating() const { return rotating; }

    /// The rotation of `object` in the world, in degrees within [0, 360).
    static float WorldAngle(const SceneObject& object);

    static void Describe(TypeBuilder<Gear>& t);

private:
    float Angle() const;
    void SetAngle(float degrees);
    double RealNow() const;
    /// Canvas units across the screen.
    float ScreenWidthInCanvas() const;
    void PlayTurnSound();
    void StopTurnSound();
};

} // namespace vx
