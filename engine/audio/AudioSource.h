#pragma once
// Plays clips: one clip of its own (looping or not; paused, resumed, stopped,
// its play position read and set) and any number of overlapping one-shots.
// Everything the source plays is scaled by its volume and, unless the source
// ignores it, by the listener's volume; the listener's pause silences it unless
// it ignores the pause. Positions are kept through every pause.
//
// Play position and the playing state follow what the mixer has rendered, so
// they advance with the audio output, also while the game's time stands still.

#include <cstdint>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace vx {

class AudioSource : public Component {
    VX_COMPONENT(AudioSource, Component)
public:
    static constexpr int MAX_ONE_SHOTS = 32; // beyond this the oldest one-shot makes room

    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;

    /// Plays `clip`: resumes it when paused, starts it over when it is already
    /// playing, otherwise starts at the play position (0 unless it was set).
    void Play();
    /// Plays a clip once over whatever the source already plays.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);
    /// Holds everything the source plays where it is.
    void Pause();
    void Resume();
    /// Stops everything and rewinds to 0.
    void Stop();

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    /// Seconds into the source's own clip.
    double PlayPosition() const;
    void SetPlayPosition(double seconds);
    const AudioClipRef& Clip() const { return clip; }
    /// A different clip stops the source's own clip (one-shots go on).
    void SetClip(AudioClipRef newClip);
    float Volume() const { return volume; }
    void SetVolume(float newVolume);
    int OneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    void Awake() override;
    /// A disabled source, or one whose object goes inactive, stops.
    void OnDisable() override;

    /// Called by the mixer: adds `frames` frames of this source into `stereo`.
    void MixInto(float* stereo, int frames, float listenerVolume, bool listenerPaused);

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    struct Voice {
        AudioClipRef clip;
        std::int64_t frame = 0;
        float scale = 1.0f;
    };
    void Register();
    /// Adds the voice's next frames; false once it has reached the clip's end.
    static bool MixVoice(Voice& voice, float* stereo, int frames, float gain, bool looping);

    Voice main_;
    bool playing_ = false, paused_ = false, positionSet_ = false, registered_ = false;
    std::vector<Voice> oneShots_;
};

} // namespace vx
