#pragma once
// The lifetime of a scripted scene: it plays only when its story flag allows
// (`requiredFlag` set, `saveFlag` not yet), starts in silence, ends by itself
// after `cutsceneLength` seconds of scaled time, records `saveFlag` and removes
// its object. A cutscene that may not play removes its object on creation,
// before its first frame, and leaves the music as it is.
//
// The steps of a cutscene (show the chamber, flash red, ...) are operations of
// its subclass, called from the scene at authored moments by CutsceneTrigger
// events. Scaled time stops while a dialogue is open, so every moment after a
// dialogue counts from its closing.
//
// Virtual operations, in slot order: Start (the start hook, before the first
// frame), CutsceneEnd.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class CutsceneSounds;
class LevelSounds;
class MenuSounds;
class SaveData;

class Cutscene : public Component {
    VX_COMPONENT(Cutscene, Component)
public:
    std::string requiredFlag; // empty: no condition
    std::string saveFlag;     // recorded at the end; once set, the cutscene does not play again
    float cutsceneLength = 10; // scaled seconds from the scene's start to the end

    Ref<SceneObject> soundManager; // tag "SoundManager"
    Ref<SaveData> saveData;        // tag "GameData"

    /// On creation: removes the object when the flags forbid the cutscene,
    /// otherwise schedules its end and finds the sound manager.
    void Awake() override;
    /// The start hook: stops the music, so every cutscene starts in silence.
    void Start() override;
    /// Records `saveFlag` and removes the cutscene's object.
    virtual void CutsceneEnd();

    /// Whether the save's flags let the cutscene play.
    bool FlagsAllow() const;

    static void Describe(TypeBuilder<Cutscene>& t);

protected:
    LevelSounds* Sounds() const;
    MenuSounds* Menu() const;
    CutsceneSounds* Volumes() const;
    void PlaySound(const char* clip) const;
    void PlayMenuSound(const char* clip, bool loop = false) const;
    /// The frame's scaled seconds.
    float FrameTime() const;
    /// Asks the transition overlay to change scene.
    void ChangeScene(const std::string& sceneName) const;
    /// Asks the transition overlay to recolour its spark from the flags.
    void UpdateSparkColor() const;
    /// Audio listener on, time scale 1, the usual step.
    void ResumeGame() const;
};

} // namespace vx
