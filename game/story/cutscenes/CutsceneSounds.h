#pragma once
// What cutscenes ask of the sound manager (the persistent object tagged
// "SoundManager") beyond the level's and the panels' sounds: the music volume,
// the stored volumes back, a looping interface sound and the menu player's own
// volume. The sound manager implements this next to LevelSounds and MenuSounds;
// a cutscene without one changes no volume.

#include <string_view>

namespace vx {

class CutsceneSounds {
public:
    virtual ~CutsceneSounds() = default;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    /// Sound and music volume back to the stored options.
    virtual void LoadVolumes() = 0;
    /// Replaces whatever interface sound plays; `loop` keeps it going until the next one.
    virtual void PlayMenuLoop(std::string_view clip, bool loop) = 0;
    /// The menu sound player's volume alone.
    virtual void SetMenuPlayerVolume(float volume) = 0;
};

} // namespace vx
