/*
 * Turns the play, pause and seek calls made on a source into samples added to the mixer's buffer.
 * The calls change just the flags, the main voice and the list of one-shots. MixInto reads that
 * state when a block is mixed, moves the positions on and drops the voices that have ended. A
 * source has to be registered with a mixer first, which Awake tries and both play calls try again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace vx {

VX_REGISTER_COMPONENT(AudioSource)

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume);
    t.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    t.Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
    t.Method("Play", &AudioSource::Play);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("Resume", &AudioSource::Resume);
    t.Method("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    Register();
}

void AudioSource::Register() {
    // Both play calls come through here, so the flag keeps a source from being handed to the mixer
    // twice. It stays false while there is no mixer, and the next call tries again.
    if (registered_) return;
    if (auto* mixer = GetEngine().Get<AudioMixer>()) {
        mixer->AddSource(this);
        registered_ = true;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    Register();
    if (!clip) return;
    // A clip newly assigned to the field starts at 0. The same clip is rewound only if it is
    // sounding and no position was set since the last Play; if paused or freshly positioned, it
    // goes on from main_.frame.
    if (main_.clip != clip) {
        main_ = {clip, 0, 1.0f};
        positionSet_ = false;
    } else if (playing_ && !paused_ && !positionSet_) {
        main_.frame = 0;
    }
    playing_ = true;
    paused_ = false;
    positionSet_ = false;
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    Register();
    if (!oneShot || oneShot->Frames() == 0) return;
    // New one-shots are appended, so the front one is the oldest.
    if (static_cast<int>(oneShots_.size()) >= MAX_ONE_SHOTS) oneShots_.erase(oneShots_.begin());
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    oneShots_.push_back({std::move(oneShot), 0, scale});
}

void AudioSource::Pause() {
    // Pausing an idle source does nothing; otherwise the flag would hold back a one-shot played
    // later.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::Resume() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = paused_ = positionSet_ = false;
    main_.frame = 0;
    oneShots_.clear();
}

double AudioSource::PlayPosition() const {
    return static_cast<double>(main_.frame) / AudioFormat::SAMPLE_RATE;
}

void AudioSource::SetPlayPosition(double seconds) {
    // Takes up a clip assigned through the field first; otherwise Play would see a changed clip
    // and throw the new position away.
    if (main_.clip != clip) main_ = {clip, 0, 1.0f}, playing_ = false;
    std::int64_t frames = clip ? clip->Frames() : 0;
    double wanted = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // The cap at 1e7 seconds keeps the rounded product within 64 bits. Then 2.5 s into a clip of 1
    // s becomes 0.5 s when looping, and the clip's end when not.
    auto frame = static_cast<std::int64_t>(std::llround(std::min(wanted, 1e7) * AudioFormat::SAMPLE_RATE));
    if (frames == 0)
        frame = 0;
    else if (loop)
        frame %= frames;
    else
        frame = std::min(frame, frames); // at the end: it finishes at once
    main_.frame = frame;
    positionSet_ = true;
}

void AudioSource::SetClip(AudioClipRef newClip) {
    if (newClip == clip) return;
    clip = std::move(newClip);
    playing_ = paused_ = positionSet_ = false;
    main_ = {clip, 0, 1.0f};
}

void AudioSource::SetVolume(float newVolume) {
    volume = std::isfinite(newVolume) ? std::clamp(newVolume, 0.0f, 1.0f) : 0.0f;
}

bool AudioSource::MixVoice(Voice& voice, float* stereo, int frames, float gain, bool looping) {
    const std::int64_t length = voice.clip ? voice.clip->Frames() : 0;
    if (length == 0) return false;
    if (!voice.clip->Ready()) {
        voice.clip->Prepare(); // a piece of music still being made: it starts once it is there
        return true;
    }
    // Brings 16-bit samples to floats: 32767 becomes 1.0 times the gain.
    const float g = gain * voice.scale * (1.0f / 32767.0f);
    const std::int16_t* data = voice.clip->Data();
    int done = 0;
    while (done < frames) {
        if (voice.frame >= length) {
            if (!looping) return false;
            voice.frame = 0;
        }
        // Each pass stops at the end of the block or of the clip, whichever is nearer. With 256
        // frames wanted and 100 left in a long looping clip, the passes add 100 and then 156.
        int n = static_cast<int>(std::min<std::int64_t>(frames - done, length - voice.frame));
        const int first = static_cast<int>(voice.frame);
        float* out = stereo + static_cast<std::size_t>(done) * 2;
        const std::int16_t* in = data + static_cast<std::size_t>(first) * 2;
        for (int i = 0; i < n * 2; ++i)
            out[i] += static_cast<float>(in[i]) * g;
        voice.frame += n;
        done += n;
    }
    // Tells of the end in the same call that adds the last frame, so IsPlaying doesn't stay true
    // for one more block.
    if (voice.frame >= length && !looping) return false;
    return true;
}

void AudioSource::MixInto(float* stereo, int frames, float listenerVolume, bool listenerPaused) {
    if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
    // The volume field is public and can be written without SetVolume, so its range is enforced
    // again here.
    const float own = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    const float gain = own * (ignoreListenerVolume ? 1.0f : listenerVolume);
    if (playing_) {
        if (main_.clip != clip) {
            // The clip was replaced through the field: what played stops.
            main_ = {clip, 0, 1.0f};
            playing_ = false;
        } else if (!MixVoice(main_, stereo, frames, gain, loop)) {
            playing_ = false;
            main_.frame = 0;
        }
    }
    // The index moves on only when the voice stays, because erasing shifts the next one into its
    // place.
    for (std::size_t i = 0; i < oneShots_.size();) {
        if (MixVoice(oneShots_[i], stereo, frames, gain, false))
            ++i;
        else
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace vx
