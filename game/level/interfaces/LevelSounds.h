#pragma once
// What the level asks of the sound manager (the persistent object tagged
// "SoundManager"). Clips are named by the sound manager's clip fields
// ("musTestPrimary", "blueprintLand", ...). The sound manager implements this
// next to its Component base; the level finds it with GetComponent<LevelSounds>()
// and does nothing where it is absent.

#include <memory>
#include <string_view>

namespace vx {

class AudioClip;

class LevelSounds {
public:
    virtual ~LevelSounds() = default;

    // Music.
    /// Plays the clip on the music player from the start, unless it already plays.
    virtual void PlayMusic(std::string_view clip) = 0;
    /// Plays the clip on the music player from `startSeconds`.
    virtual void PlayMusic(std::string_view clip, float startSeconds) = 0;
    virtual float MusicTime() const = 0;
    virtual void SetMusicTime(float seconds) = 0;
    virtual void StopMusic() = 0;

    // Sound players and volume.
    /// Plays a clip once on the shared sound player, at `volumeScale` of the sound volume.
    virtual void PlaySound(std::string_view clip, float volumeScale = 1) = 0;
    /// Plays a clip once on the menu player, over whatever plays there.
    virtual void PlayMenuSoundOverlay(std::string_view clip) = 0;
    /// The menu sound player is set to loop (the fast-forward sound).
    virtual bool MenuSoundLooping() const = 0;
    virtual void StopMenuSound() = 0;
    virtual float SoundVolume() const = 0;
    /// Writing the volume re-applies it to the sound players and the global volume.
    virtual void SetSoundVolume(float volume) = 0;
    /// Pauses or resumes all audio output (the listener's pause; the music and menu players ignore it).
    virtual void SetAudioPaused(bool paused) = 0;

    // Clips for sources of their own (a blueprint's step, conveyor and elevator sounds).
    /// The clip held under that name; nullptr when there is none.
    virtual std::shared_ptr<const AudioClip> Clip(std::string_view) const { return nullptr; }
};

} // namespace vx
