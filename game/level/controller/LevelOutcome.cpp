// The level controller's outcome and focus: exits, the fail check, the win and
// fail sequences, losing and regaining focus, and leaving the level.

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Animator.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/interfaces/CameraScroll.h"
#include "game/level/interfaces/FailResetMenu.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/level/interfaces/WinScreen.h"
#include "game/progress/SaveData.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"

namespace vx {

// ---- Outcome --------------------------------------------------------------

void Level::DoExit() {
    // The win is tested before the fail check, so the last blueprint going through the last exit
    // wins even when nothing is left to release.
    if (CheckAllExits(true))
        StartRoutine("DoWin", DoWin());
    else
        CheckFailReset();
}

// With closed true the question is whether every door has shut, with false whether every exit has
// been entered. An exit whose blueprint is inside but whose door is still moving passes the second
// test and not the first. An empty list passes both.
bool Level::CheckAllExits(bool closed) const {
    for (const Ref<Exit>& ref : exits) {
        const Exit* e = ref.Get();
        if (!e) continue; // an exit removed from the scene waits for nothing
        if (closed && !e->IsClosed()) return false;
        if (!closed && e->IsWaiting()) return false;
    }
    return true;
}

// Deploy levels are lost once no upgrades remain, the others once nothing is walking or still to
// come. With 5 blueprints in all, 5 released and none active, the count is 5 + 0 - 5 = 0 and the
// level is lost. Without a generator the second case never loses.
bool Level::CheckFailReset() {
    bool lost = false;
    if (monoSpark)
        lost = UpgradesRemaining() == 0;
    else
        lost = generator && generator->ActiveAndWaitingBlueprintCount() == 0;
    if (lost) StartRoutine("DoFailReset", DoFailReset());
    return lost;
}

Routine Level::DoWin() {
    while (outOfFocus)
        co_await NextFrame();
    SetCanvasGroupsInteractable(false);
    co_await WaitRealSeconds(winFailDelay);
    // Focus is asked for again because the delay runs in real time and the player may open a menu
    // during it. LoseFocus must not run on top of an earlier focus loss.
    while (outOfFocus)
        co_await NextFrame();
    LoseFocus();
    // This has to follow LoseFocus, which has just started the menu track.
    if (LevelSounds* sounds = Sounds()) sounds->StopMusic();
    if (!flagOnWin.empty() && saveData) saveData->AddFlag(flagOnWin);
    if (saveData && test) saveData->CompleteTest(*test);
    for (const Ref<CanvasGroup>& group : canvasGroups)
        if (CanvasGroup* g = group.Get()) g->Object().SetActive(false);
    SceneObject* win = winCanvas.Get();
    if (WinScreen* screen = win ? win->GetComponent<WinScreen>() : nullptr) screen->Win();
}

Routine Level::DoFailReset() {
    while (outOfFocus)
        co_await NextFrame();
    SetCanvasGroupsInteractable(false);
    co_await WaitRealSeconds(winFailDelay);
    while (outOfFocus)
        co_await NextFrame();
    // Unlike the win, this routine leaves time running and the music playing, and hands over to
    // the menu.
    if (FailResetMenu* menu = Object().GetComponentInChildren<FailResetMenu>(true)) menu->OpenFailReset();
}

// ---- Focus ----------------------------------------------------------------

void Level::LoseFocus() {
    // Call this only while in focus. A second call would save the menu track's position and a time
    // scale of 0 over the values that RegainFocus needs.
    outOfFocus = true;
    SetCanvasGroupsInteractable(false);
    if (SceneObject* icon = speedUpIcon.Get()) icon->SetActive(false);
    if (CameraScroll* scroll = Scroll()) scroll->StopScroll();
    if (UpgradeMode()) SetToggleIconsUnscaled(false);
    if (LevelSounds* sounds = Sounds()) {
        sounds->SetSoundVolume(sounds->SoundVolume());
        // The position is read before PlayMusic switches tracks, so that the level's music can go
        // on from where it was.
        musicTime_ = sounds->MusicTime();
        sounds->PlayMusic("musMenu");
        if (sounds->MenuSoundLooping()) sounds->StopMenuSound();
        sounds->SetAudioPaused(true);
    }
    Time& time = GetEngine().GetTime();
    // A speed above 1 is saved as 1, so a level left at 2 comes back at 1, while a paused level
    // (0) comes back paused.
    timeScale_ = std::clamp(time.TimeScale(), 0.0f, 1.0f);
    time.SetTimeScale(0);
    time.SetFixedDeltaTime(0);
}

void Level::RegainFocus() {
    Time& time = GetEngine().GetTime();
    time.SetTimeScale(timeScale_);
    // The fixed step shrinks with the time scale: at 0.5 it is half of DEFAULT_STEP, at 0 it is 0.
    time.SetFixedDeltaTime(timeScale_ * Time::DEFAULT_STEP);
    if (LevelSounds* sounds = Sounds()) {
        sounds->PlayMusic(musicTrack, musicTime_);
        // A level that was paused before the focus loss keeps its sounds paused.
        if (timeScale_ > 0) sounds->SetAudioPaused(false);
    }
    if (UpgradeMode()) SetToggleIconsUnscaled(true);
    for (const Ref<Button>& ref : toolbarButtons_)
        if (Button* b = ref.Get()) {
            b->SetEnabled(false);
            b->SetEnabled(true);
        }
    SetCanvasGroupsInteractable(true);
    outOfFocus = false;
}

void Level::SetCanvasGroupsInteractable(bool interactable) {
    for (const Ref<CanvasGroup>& group : canvasGroups)
        if (CanvasGroup* g = group.Get()) g->SetInteractable(interactable);
}

// Animators on unscaled time keep running at time scale 0, so LoseFocus puts the icons on scaled
// time to freeze them, and RegainFocus lets them run even in a paused level.
void Level::SetToggleIconsUnscaled(bool unscaled) {
    for (const Ref<Animator>& icon : blueprintToggleIcons_)
        if (Animator* a = icon.Get()) a->SetUnscaledTime(unscaled);
}

// ---- Leaving --------------------------------------------------------------

void Level::TestNext() {
    TempData* temp = Temp();
    TestData* tests = Tests();
    const Test* next =
        tests && test ? tests->GetTest(test->mode, test->zone, test->difficulty, test->number + 1) : nullptr;
    // The next test shares mode, zone and difficulty and has the next number: after 7 comes 8.
    // When there is none, the player goes back to the parent scene.
    if (!next || !temp) return TestExit();
    temp->currentTest = next;
    if (SceneChanger* t = Transition()) t->SceneTransition(next->Name());
}

void Level::TestExit() {
    TempData* temp = Temp();
    SceneChanger* t = Transition();
    if (temp && t) t->SceneTransition(temp->parentScene);
}

void Level::TestReset() {
    if (LevelSounds* sounds = Sounds()) sounds->StopMusic();
    // Loading the active scene again restarts the test, as temp->currentTest is left alone.
    if (SceneChanger* t = Transition()) t->SceneTransition(GetEngine().Scenes().ActiveSceneName());
}

} // namespace vx
