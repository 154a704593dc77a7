#pragma once
// A sound ready to play: stereo samples at the mixer's rate, stored as 16-bit
// values. Clips are assets addressed by content path ("audio/generatorOpen");
// loading one synthesises it from its definition file
// content/audio/generatorOpen.json (see ClipSynthesiser.h), so a scene field
// holding "audio/generatorOpen" gets the finished clip.

#include <cstdint>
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
                                                        bool loopable = false);

    const std::string& Path() const { return path_; }
    /// The last part of the path: "generatorOpen".
    std::string Name() const;
    int Frames() const { return static_cast<int>(samples_.size() / 2); }
    double Seconds() const;
    /// Written to loop: its end joins its start without a click.
    bool Loopable() const { return loopable_; }
    /// One sample, -1 … 1.
    float Sample(int frame, int channel) const {
        return samples_[static_cast<std::size_t>(frame) * 2 + static_cast<std::size_t>(channel)] * (1.0f / 32767.0f);
    }

private:
    std::string path_;
    std::vector<std::int16_t> samples_;
    bool loopable_ = false;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace vx
