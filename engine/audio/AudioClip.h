#pragma once
// A sound ready to play: stereo samples at the mixer's rate, stored as 16-bit
// values. Clips are assets addressed by content path ("audio/generatorOpen");
// loading one reads and checks its definition file
// content/audio/generatorOpen.json (see ClipSynthesiser.h), so a scene field
// holding "audio/generatorOpen" gets the clip, and faults in the file are
// reported at once.
//
// The samples are made when they are first needed, so that a scene with a
// whole sound set loads quickly and holds only what plays: a sound effect on
// the main thread at its first use (a millisecond or two), a piece of music in
// the background once Prepare() asks for it (the mixer waits for a piece that
// is not ready, silently, rather than holding up the frame). Release() lets the
// samples go again (music that stopped playing); a later use makes them anew,
// the same. Background work touches nothing but its own copy of the score and
// the samples it hands back.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class AssetLibrary;
class WorkLane;

class AudioClip {
public:
    static std::shared_ptr<const AudioClip> LoadAsset(AssetLibrary& assets, const std::string& path,
                                                      std::string& error);
    /// A clip made from interleaved stereo floats (tests, tools).
    static std::shared_ptr<const AudioClip> FromSamples(std::string path, const std::vector<float>& stereo,
                                                        bool loopable = false, float scale = 1.0f);

    const std::string& Path() const { return path_; }
    /// The last part of the path: "generatorOpen".
    std::string Name() const;
    int Frames() const { return frames_; }
    double Seconds() const;
    /// Written to loop: its end joins its start without a click.
    bool Loopable() const { return loopable_; }
    /// The interleaved 16-bit samples, made now if they are not there yet (waits
    /// for a piece still being rendered in the background).
    const std::int16_t* Data() const;
    /// Whether Data() is there without waiting (a sound effect is always: it is
    /// made on the spot).
    bool Ready() const;
    /// Starts making the samples in the background, unless they are there or on their way.
    void Prepare() const;
    /// Lets the samples go (they are made again when next needed); clips made
    /// from samples keep them.
    void Release() const;
    /// One sample, -1 … 1.
    float Sample(int frame, int channel) const {
        return Data()[static_cast<std::size_t>(frame) * 2 + static_cast<std::size_t>(channel)] *
               (1.0f / 32767.0f);
    }

private:
    static std::vector<std::int16_t> Convert(const std::vector<float>& stereo, float scale);

    using Maker = std::function<std::vector<std::int16_t>()>;

    std::string path_;
    int frames_ = 0;
    Maker make_;               // empty for clips made from samples
    bool inBackground_ = false; // music: made in the background, Prepare() first
    mutable std::vector<std::int16_t> samples_;
    mutable std::future<std::vector<std::int16_t>> pending_;
    std::shared_ptr<WorkLane> lane_; // where music is made; kept while this clip may wait for it
    bool loopable_ = false;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace vx
