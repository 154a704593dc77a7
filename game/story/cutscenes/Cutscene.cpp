/*
 * Runs a cutscene from its flag check to its removal and gives subclasses shared access to sound,
 * scene changes and time. Awake either removes the object or schedules CutsceneEnd and looks up
 * the sound manager, which the sound helpers then resolve again on each call. The sound and
 * overlay helpers do nothing when their target object is absent.
 */
#include "game/story/cutscenes/Cutscene.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/progress/SaveData.h"
#include "game/progress/StoryFlags.h"
#include "game/story/cutscenes/CutsceneSounds.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(Cutscene)

void Cutscene::Describe(TypeBuilder<Cutscene>& t) {
    t.Field("requiredFlag", &Cutscene::requiredFlag)
        .Field("saveFlag", &Cutscene::saveFlag)
        .Field("cutsceneLength", &Cutscene::cutsceneLength);
    // A call through this pointer is virtual, so calling the operation by name reaches a
    // subclass's override, such as the one in SInfuseCutscene.
    t.Method("CutsceneEnd", &Cutscene::CutsceneEnd);
}

bool Cutscene::FlagsAllow() const {
    return StoryFlagsAllow(saveData.Get(), requiredFlag, saveFlag);
}

void Cutscene::Awake() {
    World& world = Object().GetWorld();
    SceneObject* gameData = world.FindWithTag("GameData");
    // Null without a tagged object or its SaveData; CutsceneEnd then records nothing.
    saveData = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    if (!FlagsAllow()) {
        // Inactive at once: no start hook runs, so the music goes on.
        Object().SetActive(false);
        world.Remove(&Object());
        return;
    }
    Invoke("CutsceneEnd", cutsceneLength);
    soundManager = world.FindWithTag("SoundManager");
}

void Cutscene::Start() {
    if (LevelSounds* sounds = Sounds()) sounds->StopMusic();
}

void Cutscene::CutsceneEnd() {
    // With no save or an empty saveFlag, only the removal below happens.
    if (SaveData* save = saveData.Get(); save && !saveFlag.empty()) {
        save->AddFlag(saveFlag);
        // The overlay's spark may take its colour from the flag just recorded.
        UpdateSparkColor();
    }
    Object().GetWorld().Remove(&Object());
}

LevelSounds* Cutscene::Sounds() const {
    SceneObject* o = soundManager.Get();
    return o ? o->GetComponent<LevelSounds>() : nullptr;
}

MenuSounds* Cutscene::Menu() const {
    return FindMenuSounds(soundManager);
}

CutsceneSounds* Cutscene::Volumes() const {
    SceneObject* o = soundManager.Get();
    return o ? o->GetComponent<CutsceneSounds>() : nullptr;
}

void Cutscene::PlaySound(const char* clip) const {
    if (LevelSounds* sounds = Sounds()) sounds->PlaySound(clip);
}

// Only CutsceneSounds can loop; when the manager lacks it, the clip goes through MenuSounds and
// `loop` is dropped.
void Cutscene::PlayMenuSound(const char* clip, bool loop) const {
    if (CutsceneSounds* volumes = Volumes())
        volumes->PlayMenuLoop(clip, loop);
    else if (MenuSounds* menu = Menu())
        menu->PlayMenuSound(clip);
}

float Cutscene::FrameTime() const {
    return GetEngine().GetTime().DeltaTime();
}

void Cutscene::ChangeScene(const std::string& sceneName) const {
    SceneObject* overlay = Object().GetWorld().FindWithTag("TransitionCanvas");
    if (SceneChanger* changer = overlay ? overlay->GetComponent<SceneChanger>() : nullptr)
        changer->SceneTransition(sceneName);
}

void Cutscene::UpdateSparkColor() const {
    if (SceneObject* overlay = Object().GetWorld().FindWithTag("TransitionCanvas"))
        overlay->SendMessage("UpdateSparkColor");
}

// Sets the time scale and fixed step to constants, not to the values in force before the pause, so
// a game that was slowed also comes back at scale 1.
void Cutscene::ResumeGame() const {
    if (MenuSounds* menu = Menu()) menu->SetAudioPaused(false);
    Time& time = GetEngine().GetTime();
    time.SetTimeScale(1);
    time.SetFixedDeltaTime(Time::DEFAULT_STEP);
}

} // namespace vx
