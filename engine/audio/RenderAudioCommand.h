#pragma once
// The executable's `--render-audio NAME out.wav`: synthesises content/audio/NAME.json
// and writes it as a WAV file, so that people can listen to any sound.

#include <filesystem>
#include <string>

namespace vx {

/// Returns the process exit code; problems go to stderr, each line after `logPrefix`
/// (Diagnostics::SetPrefix).
int RenderAudioCommand(const std::filesystem::path& contentRoot, const std::string& name,
                       const std::filesystem::path& out, const std::string& logPrefix = "");

} // namespace vx
