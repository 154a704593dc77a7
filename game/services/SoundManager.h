#pragma once
// The sound manager, on the persistent object tagged "SoundManager": the game's
// three audio players, every clip of the sound set, the two volumes and the play
// operations every other part of the game uses.
//
// Volume model: the music player plays at the music volume and, like the menu
// sound player, ignores the listener's pause and volume. The sound player and
// every other source in the scenes fall silent while the listener is paused and
// are scaled by the listener's volume, which is the sound volume; the sound
// player's own volume is the sound volume too, so its one-shots are scaled by it
// twice.

#include <cstddef>
#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/story/cutscenes/CutsceneSounds.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

class SaveData;

class SoundManager : public Component, public LevelSounds, public MenuSounds, public CutsceneSounds {
    VX_COMPONENT(SoundManager, Component)
public:
    /// The class flag "created": set by the first sound manager of the run.
    static bool& Created(Engine& engine);

    Ref<AudioSource> musicPlayer;
    Ref<AudioSource> soundPlayer;
    Ref<AudioSource> menuSoundPlayer;

    // Music.
    AudioClipRef musMenu, musTestPrimary, musTestAquatic, musTestUnstable, musOffice;
    // Transition.
    AudioClipRef transitionClose, transitionOpen;
    // Interface.
    AudioClipRef menuOpen, menuClose, menuSelect, menuCancel, menuContinue, menuToggle, menuInvalid,
        menuGearTurn, menuGearPress, menuCharacter, menuFlicker;
    // Test controls and results.
    AudioClipRef testWin, testFailReset, testZoomIn, testZoomOut, testPause, testPlay, testSpeedUp;
    // Progress.
    AudioClipRef progressSecurityIncrease, progressTrustIncrease, progressTrustMax, progressNewUnlock;
    // Level objects (waterJet is held but never played).
    AudioClipRef generatorOpen, generatorClose, exitComplete, blueprintLand, blueprintStep, blueprintConveyor,
        blueprintSplash, blueprintBridge, blueprintPropeller, blueprintPropellerRise, blueprintMagnetic,
        blueprintHover, blueprintAgainstConveyor, blueprintExplodeTick, blueprintExplode, blueprintUpgrade,
        blueprintUpgradeInvalid, blueprintDiscard, blueprintOutOfBounds, blueprintUnstable1,
        blueprintUnstable2, blueprintUnstable4, blueprintStartLaunch, blueprintLaunch, blueprintTurn,
        elevatorOn, elevatorOff, elevatorMove, waterJet;
    // Cutscenes.
    AudioClipRef cutsceneAppear, cutsceneSpark, cutsceneHelmet, cutsceneInfuse, cutsceneGlow, cutsceneFlash,
        cutsceneSwarm, cutsceneFade, cutsceneTube, cutsceneElectrode;

    Ref<SaveData> saveData; // tag "GameData"

    /// The clip fields by name, in the order above.
    struct ClipField {
        const char* name;
        AudioClipRef SoundManager::*member;
    };
    static constexpr std::size_t CLIP_COUNT = 68;
    static const ClipField CLIPS[CLIP_COUNT];

    /// On creation: a later copy removes its object; the first stays across
    /// scene loads, makes the music and menu players ignore the listener, finds
    /// the save data, follows confirmed options and applies the volumes.
    void Awake() override;

    // Volumes.
    /// The menu sound player's volume.
    float SoundVolume() const override;
    /// The menu sound player, the sound player and the listener, all at once.
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override;
    void SetMusicVolume(float volume) override;
    /// Both volumes from the stored options.
    void LoadVolumes() override;
    /// The menu sound player alone.
    void SetMenuPlayerVolume(float volume) override;
    /// The sound player and the listener only (the speed-up control).
    void SetLevelVolume(float volume);
    void SetAudioPaused(bool paused) override;

    // Music.
    /// Asking for the music that already plays never restarts it.
    void PlayMusic(AudioClipRef clip);
    void PlayMusic(AudioClipRef clip, float startSeconds);
    void PlayMusic(std::string_view clip) override;
    void PlayMusic(std::string_view clip, float startSeconds) override;
    float MusicTime() const override;
    void SetMusicTime(float seconds) override;
    void StopMusic() override;

    // Sounds.
    /// A one-shot on the sound player, over the others.
    void PlaySound(AudioClipRef clip, float volumeScale = 1);
    void PlaySound(std::string_view clip, float volumeScale = 1) override;
    /// Replaces whatever interface sound plays.
    void PlayMenuSound(AudioClipRef clip, bool loop = false);
    void PlayMenuSound(std::string_view clip) override;
    void PlayMenuSound(std::string_view clip, bool loop);
    void PlayMenuLoop(std::string_view clip, bool loop) override { PlayMenuSound(clip, loop); }
    /// A one-shot on the menu sound player, over the current interface sound.
    void PlayMenuSoundOverlay(AudioClipRef clip);
    void PlayMenuSoundOverlay(std::string_view clip) override;
    bool MenuSoundLooping() const override;
    bool MenuSoundPlaying() const;
    void StopMenuSound() override;

    /// The clip held in the field of that name; nullptr when there is none.
    AudioClipRef Clip(std::string_view name) const override;

    static void Describe(TypeBuilder<SoundManager>& t);

private:
    void ListenToOptions();
    void SwitchMusic(AudioSource& music, AudioClipRef clip);
};

} // namespace vx
