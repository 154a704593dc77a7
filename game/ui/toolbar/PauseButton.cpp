/*
 * Switches the game between running and paused, with the time scale as the state that decides what
 * a click does: above 1 it is ignored, above 0 it starts the routine that pauses after the next
 * step, and otherwise it resumes. Both directions also bring the audio, the icons, the speed-up
 * button and the generator's settle markers into line.
 */
#include "game/ui/toolbar/PauseButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/services/SoundManager.h"
#include "game/ui/toolbar/SpeedUpButton.h"

namespace vx {

VX_REGISTER_COMPONENT(PauseButton)

void PauseButton::Describe(TypeBuilder<PauseButton>& t) {
    t.Field("pauseSprite", &PauseButton::pauseSprite)
        .Field("playSprite", &PauseButton::playSprite)
        .Field("icon", &PauseButton::icon);
    t.Method("Clicked", &PauseButton::Clicked).Method("SetUnpaused", &PauseButton::SetUnpaused);
}

void PauseButton::Awake() {
    ToolbarButton::Awake();
    button = GetComponent<Button>();
}

void PauseButton::Start() {
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
}

void PauseButton::Clicked() {
    Time& time = GetEngine().GetTime();
    if (time.TimeScale() > 1) return; // fast-forward is held
    SoundManager* sounds = Sounds();
    if (sounds) sounds->SetSoundVolume(sounds->SoundVolume());
    if (time.TimeScale() > 0) {
        // The scale stays above 0 until the routine gets past its wait, so another click before
        // then comes through here again instead of resuming.
        StartRoutine("PauseAfterFixedUpdate", PauseAfterFixedUpdate());
        return;
    }
    if (sounds) sounds->PlayMenuSound("testPlay", false);
    time.SetTimeScale(1);
    // Pausing set the fixed step to 0, so resuming has to restore it along with the time scale.
    time.SetFixedDeltaTime(Time::DEFAULT_STEP);
    SetUnpaused();
}

Routine PauseButton::PauseAfterFixedUpdate() {
    co_await NextStep();
    Time& time = GetEngine().GetTime();
    if (time.TimeScale() <= 0) co_return; // an earlier click has paused already
    SoundManager* sounds = Sounds();
    if (sounds) {
        sounds->PlayMenuSound("testPause", false);
        sounds->SetAudioPaused(true);
    }
    // The scale must be 0 before UpdateIcon is called below, because that method reads it to
    // choose the step icon.
    time.SetTimeScale(0);
    time.SetFixedDeltaTime(0);
    if (SceneObject* o = LevelObject(&Level::pauseIcon)) o->SetActive(true);
    if (SceneObject* o = LevelObject(&Level::speedUpIcon)) o->SetActive(false);
    if (SpeedUpButton* speedUp = LevelPart<SpeedUpButton>(&Level::speedUpButton)) speedUp->UpdateIcon();
    if (Image* i = icon.Get()) i->SetSprite(playSprite);
    if (Generator* g = LevelGenerator()) g->ShowSettleMarkers();
}

// Leaves the time scale alone: a caller sets it above 0 first, as Clicked does, or the speed-up
// button would get its step icon.
void PauseButton::SetUnpaused() {
    if (SoundManager* sounds = Sounds()) sounds->SetAudioPaused(false);
    if (SceneObject* o = LevelObject(&Level::pauseIcon)) o->SetActive(false);
    if (Image* i = icon.Get()) i->SetSprite(pauseSprite);
    if (SpeedUpButton* speedUp = LevelPart<SpeedUpButton>(&Level::speedUpButton)) speedUp->UpdateIcon();
    if (Generator* g = LevelGenerator()) g->HideSettleMarkers();
}

} // namespace vx
