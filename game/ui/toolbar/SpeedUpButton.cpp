/*
 * Handles two uses of one button, told apart by the time scale: holding it while the game runs
 * changes the speed, and clicking it while paused lets the simulation advance briefly. Each change
 * is made in a routine that waits for the next step. Single stepping works by pressing the pause
 * button twice, with the disabled flag shutting out other input meanwhile.
 */
#include "game/ui/toolbar/SpeedUpButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "game/level/controller/Level.h"
#include "game/services/SoundManager.h"
#include "game/ui/toolbar/PauseButton.h"

namespace vx {

VX_REGISTER_COMPONENT(SpeedUpButton)

void SpeedUpButton::Describe(TypeBuilder<SpeedUpButton>& t) {
    t.Field("speedUpSprite", &SpeedUpButton::speedUpSprite)
        .Field("stepSprite", &SpeedUpButton::stepSprite)
        .Field("icon", &SpeedUpButton::icon);
    t.Method("UpdateIcon", &SpeedUpButton::UpdateIcon)
        .Method("Clicked", &SpeedUpButton::Clicked)
        .Method("OnPointerDown", &SpeedUpButton::OnPointerDown)
        .Method("OnPointerUp", &SpeedUpButton::OnPointerUp)
        .Method("OnPointerExit", &SpeedUpButton::OnPointerExit);
}

void SpeedUpButton::Awake() {
    ToolbarButton::Awake();
    button = GetComponent<Button>();
    disabled = false;
}

void SpeedUpButton::Start() {
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

PauseButton* SpeedUpButton::Pause() const {
    return LevelPart<PauseButton>(&Level::pauseButton);
}

// Nothing here watches the time scale, so PauseButton calls this after each change between running
// and paused.
void SpeedUpButton::UpdateIcon() {
    if (Image* i = icon.Get())
        i->SetSprite(GetEngine().GetTime().TimeScale() > 0 ? speedUpSprite : stepSprite);
}

void SpeedUpButton::Clicked() {
    if (GetEngine().GetTime().TimeScale() == 0 && !disabled)
        StartRoutine("StepOneFixedUpdate", StepOneFixedUpdate());
}

void SpeedUpButton::OnPointerDown(PointerEvent) {
    SpeedUp();
}

void SpeedUpButton::OnPointerUp(PointerEvent) {
    SlowDown();
}

void SpeedUpButton::OnPointerExit(PointerEvent) {
    SlowDown();
}

void SpeedUpButton::SpeedUp() {
    if (GetEngine().GetTime().TimeScale() > 0 && !disabled)
        StartRoutine("SpeedUpAfterFixedUpdate", SpeedUpAfterFixedUpdate());
}

// Reached by both letting go and leaving the button, so it may run twice for one hold or with no
// hold at all; the routine just sets normal values again.
void SpeedUpButton::SlowDown() {
    if (GetEngine().GetTime().TimeScale() > 0 && !disabled)
        StartRoutine("SlowDownAfterFixedUpdate", SlowDownAfterFixedUpdate());
}

Routine SpeedUpButton::SpeedUpAfterFixedUpdate() {
    co_await NextStep();
    const Level* l = level.Get();
    // The level may have lost focus during the wait, so this is checked after it, before the speed
    // changes.
    if (l && l->outOfFocus) co_return;
    // Without a level the game runs at four times normal speed.
    GetEngine().GetTime().SetTimeScale(l ? l->fastForwardMult : 4);
    if (SceneObject* o = LevelObject(&Level::speedUpIcon)) o->SetActive(true);
    if (SoundManager* sounds = Sounds()) {
        // A sound volume of 0.8 gives a level volume of 0.2. The stored sound volume is not
        // changed here, so SlowDownAfterFixedUpdate can apply it again.
        sounds->SetLevelVolume(sounds->SoundVolume() * 0.25f);
        sounds->PlayMenuSound("testSpeedUp", true);
        if (AudioSource* music = sounds->musicPlayer.Get()) music->Pause();
    }
}

Routine SpeedUpButton::SlowDownAfterFixedUpdate() {
    co_await NextStep();
    GetEngine().GetTime().SetTimeScale(1);
    if (SceneObject* o = LevelObject(&Level::speedUpIcon)) o->SetActive(false);
    if (SoundManager* sounds = Sounds()) {
        sounds->StopMenuSound();
        sounds->SetSoundVolume(sounds->SoundVolume());
        if (AudioSource* music = sounds->musicPlayer.Get()) music->Resume();
    }
}

Routine SpeedUpButton::StepOneFixedUpdate() {
    // Set before resuming: with the scale above 0 a press could otherwise start fast-forward, and
    // PauseButton ignores clicks at a scale above 1, so the second click would not pause.
    disabled = true;
    if (PauseButton* pause = Pause()) pause->Clicked(); // paused: resumes, with testPlay
    co_await NextStep();
    if (PauseButton* pause = Pause()) pause->Clicked(); // running: pauses after the next step
    // The second click only starts the pause routine, which waits for a step itself; input stays
    // shut out for that step as well.
    co_await NextStep();
    disabled = false;
}

} // namespace vx
