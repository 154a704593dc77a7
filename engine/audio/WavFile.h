#pragma once
// Writes a clip, or any stereo float samples, as a 16-bit PCM WAV file so that
// people can listen to what the synthesiser made.

#include <filesystem>
#include <string>
#include <vector>

namespace vx {

class AudioClip;

class WavFile {
public:
    /// Interleaved stereo floats at the mixer's rate; false with a reason on failure.
    static bool Write(const std::filesystem::path& file, const std::vector<float>& stereo,
                      std::string& error);
    static bool Write(const std::filesystem::path& file, const AudioClip& clip, std::string& error);
};

} // namespace vx
