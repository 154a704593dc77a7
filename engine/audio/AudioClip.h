#pragma once
// A sound ready to play: stereo samples at the mixer's rate, stored as 16-bit
// values. Clips are assets addressed by content path ("audio/generatorOpen");
// loading one synthesises it from its definition file
// content/audio/generatorOpen.json (see ClipSynthesiser.h), so a scene field
// holding "audio/generatorOpen" gets the finished clip.
//
// Music is long, so loading a piece only reads and checks its score and then
// renders it on a worker thread; the first use of its samples (on the main
// thread) waits for that work if it is not done yet. The worker touches
// nothing but its own copy of the score and the samples it hands back.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class AssetLibrary;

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
    /// The interleaved 16-bit samples (waits for a piece still being rendered).
    const std::int16_t* Data() const;
    /// One sample, -1 … 1.
    float Sample(int frame, int channel) const {
        return Data()[static_cast<std::size_t>(frame) * 2 + static_cast<std::size_t>(channel)] *
               (1.0f / 32767.0f);
    }

private:
    static std::vector<std::int16_t> Convert(const std::vector<float>& stereo, float scale);

    std::string path_;
    int frames_ = 0;
    mutable std::vector<std::int16_t> samples_;
    mutable std::future<std::vector<std::int16_t>> pending_;
    bool loopable_ = false;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace vx
