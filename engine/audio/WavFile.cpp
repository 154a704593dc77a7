/*
 * Writes a fixed 44-byte header followed by the samples as 16-bit integers. The clip overload only
 * interleaves its frames and passes them to the sample overload, which does all the file work.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace vx {

namespace {
void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
// Lowest byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
} // namespace

bool WavFile::Write(const std::filesystem::path& file, const std::vector<float>& stereo, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    const std::uint32_t rate = AudioFormat::SAMPLE_RATE, channels = 2;
    const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : stereo) {
        // NaN would pass through clamp and has no defined integer value, so non-finite samples
        // become silence. Full scale maps to ±32767, and 0.5 to 16384.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    // Flushing first brings errors from still-buffered data, such as a full disk, into the check
    // below.
    out.flush();
    if (!out) {
        error = file.string() + ": writing failed";
        return false;
    }
    return true;
}

bool WavFile::Write(const std::filesystem::path& file, const AudioClip& clip, std::string& error) {
    std::vector<float> stereo(static_cast<std::size_t>(clip.Frames()) * 2);
    for (int f = 0; f < clip.Frames(); ++f)
        for (int c = 0; c < 2; ++c)
            stereo[static_cast<std::size_t>(f) * 2 + c] = clip.Sample(f, c);
    return Write(file, stereo, error);
}

} // namespace vx
