/*
 * Moves and turns the wheel through routines that work out position and angle anew each frame from
 * the real time passed since their start. Awake notes the resting place and moves the wheel
 * off-screen, Enter brings it in, RotateTo turns a button upright and then lets it act, and Exit
 * rolls it out. They share the rotating flag, which is set for the length of each movement and
 * cleared before the button's action or the exit callback runs.
 */
#include "game/ui/menu/Gear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/LastingObjects.h"
#include "game/services/SoundManager.h"
#include "game/ui/menu/GearButton.h"

namespace vx {

VX_REGISTER_COMPONENT(Gear)

void Gear::Describe(TypeBuilder<Gear>& t) {
    t.Field("canvas", &Gear::canvas)
        .Field("enterSeconds", &Gear::enterSeconds)
        .Field("enterRotation", &Gear::enterRotation)
        .Field("rotationSeconds", &Gear::rotationSeconds)
        .Field("autoEnterOnStart", &Gear::autoEnterOnStart);
    t.Method("ResetPosition", &Gear::ResetPosition);
}

namespace {
// Share of a duration that has passed; a duration of nothing is over at once.
double Fraction(double t, float seconds) {
    // Not capped at 1: 0.5 seconds into a duration of 0.4 gives 1.25. Exit relies on this, while
    // the other movements clamp their result.
    return seconds > 0 ? t / seconds : 1.0;
}
} // namespace

void Gear::Awake() {
    soundManager = FindLasting<SoundManager>(Object().GetWorld(), Lasting::SOUND_MANAGER);
    rectTransform = GetComponent<RectTransform>();
    // Must be read before ResetPosition moves the rect, or the resting place would be lost.
    if (rectTransform) startX = rectTransform->AnchoredPosition().x;
    ResetPosition();
}

void Gear::Start() {
    if (autoEnterOnStart) StartRoutine("Enter", Enter());
}

void Gear::ResetPosition() {
    RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    const float x = ScreenWidthInCanvas() + rect->Rect().width * 0.5f;
    rect->SetAnchoredX(x);
    SetAngle(360 - enterRotation);
    // On a canvas 1000 units wide, a wheel 400 wide starts at x 1200; with startX 200 the offset
    // is 1000.
    enterOffset = x - startX;
}

// ---- Rolling in and out ---------------------------------------------------

Routine Gear::Enter() {
    ResetPosition();
    rotating = true;
    PlayTurnSound();
    const double start = RealNow();
    RectTransform* rect = rectTransform.Get();
    while (rect && rect->AnchoredPosition().x > startX + 0.01f) {
        // Halfway through, left is 0.5: an offset of 1000 puts the wheel 500 right of startX, and
        // an enterRotation of 270 gives -135 degrees. A late frame makes left negative, and the
        // clamps below then land exactly on startX and 0, which ends the loop.
        const double left = 1 - Fraction(RealNow() - start, enterSeconds);
        rect->SetAnchoredX(startX + std::max(0.0f, static_cast<float>(enterOffset * left)));
        SetAngle(std::min(0.0f, static_cast<float>(-enterRotation * left)));
        co_await NextFrame();
    }
    rotating = false;
    StopTurnSound();
}

Routine Gear::Exit(std::function<void()> callback) {
    rotating = true;
    PlayTurnSound();
    const float endX = -ScreenWidthInCanvas();
    const float startAngle = Angle();
    const double start = RealNow();
    RectTransform* rect = rectTransform.Get();
    // Ends by position, not by time. With startX 200, enterOffset 1000 and endX -1000 the way is
    // 1200, so done runs to about 1.2 and the wheel turns past enterRotation in proportion.
    while (rect && rect->AnchoredPosition().x > endX + 0.01f) {
        const double done = Fraction(RealNow() - start, enterSeconds);
        rect->SetAnchoredX(startX - static_cast<float>(enterOffset * done));
        SetAngle(startAngle + static_cast<float>(enterRotation * done));
        co_await NextFrame();
    }
    rotating = false;
    StopTurnSound();
    if (callback) callback();
}

// ---- Turning a button to the zero angle -----------------------------------

void Gear::RotateTo(GearButton* button) {
    rotatingTo = button;
    // Set before the routine starts, so the wheel counts as moving from the press onward.
    rotating = true;
    StartRoutine("Rotate", Rotate());
}

Routine Gear::Rotate() {
    PlayTurnSound();
    const float startAngle = Angle();
    GearButton* target = rotatingTo.Get();
    float total = target ? WorldAngle(target->Object()) : 0;
    const double start = RealNow();
    auto buttonAngle = [this] {
        GearButton* b = rotatingTo.Get();
        return b ? WorldAngle(b->Object()) : 0.0f;
    };
    // A button at 90 turns back by 90; one at 270 turns forward by 360 - 270 = 90. Exactly 180
    // turns back.
    if (total <= 180) { // turn back
        // Stops within a degree of zero. An angle slipping just below zero wraps to nearly 360,
        // which the upper bound catches; a button that has gone reads as 0 and also ends the loop.
        for (float a = buttonAngle(); a > 1 && a <= 180; a = buttonAngle()) {
            SetAngle(startAngle - total * static_cast<float>(std::min(1.0, Fraction(RealNow() - start, rotationSeconds))));
            co_await NextFrame();
        }
    } else { // turn forward
        total = 360 - total;
        for (float a = buttonAngle(); a < 359 && a > 180; a = buttonAngle()) {
            SetAngle(startAngle + total * static_cast<float>(std::min(1.0, Fraction(RealNow() - start, rotationSeconds))));
            co_await NextFrame();
        }
    }
    rotating = false;
    StopTurnSound();
    // The target is looked up again, since it may have been removed during the turn.
    if (GearButton* b = rotatingTo.Get()) b->Rotated();
}

// ---- Helpers --------------------------------------------------------------

float Gear::WorldAngle(const SceneObject& object) {
    float a = std::fmod(object.transform.Rotation(), 360.0f);
    if (a < 0) a += 360;
    // Adding 360 to a tiny negative angle can round to 360 itself, which has to become 0 to stay
    // within the range. An angle of -90 gives 270.
    return a >= 360 ? 0 : a;
}

float Gear::Angle() const {
    const RectTransform* rect = rectTransform.Get();
    return rect ? rect->LocalRotation() : 0;
}

void Gear::SetAngle(float degrees) {
    if (RectTransform* rect = rectTransform.Get()) rect->SetLocalRotation(degrees);
}

double Gear::RealNow() const {
    return GetEngine().GetTime().UnscaledTimeSinceStart();
}

float Gear::ScreenWidthInCanvas() const {
    const float width = static_cast<float>(GetEngine().GetInput().ScreenWidth());
    const Canvas* c = canvas.Get();
    // 1920 pixels at a scale factor of 2 are 960 canvas units; without a canvas, pixels are used
    // as they are.
    return c ? width / c->ScaleFactor() : width;
}

void Gear::PlayTurnSound() {
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound(sounds->menuGearTurn, true);
}

void Gear::StopTurnSound() {
    SoundManager* sounds = soundManager.Get();
    AudioSource* player = sounds ? sounds->menuSoundPlayer.Get() : nullptr;
    // Stops the player only while it still holds the turning clip, so another menu sound that has
    // taken its place is not cut off.
    if (player && sounds->menuGearTurn && player->Clip() == sounds->menuGearTurn) sounds->StopMenuSound();
}

} // namespace vx
