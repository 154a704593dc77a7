/*
 * Loads one clip through an asset library made just for this call and hands it to WavFile::Write;
 * a failure of either step becomes exit code 1, and success prints a one-line summary to stdout.
 */
#include "engine/audio/RenderAudioCommand.h"

#include <cstdio>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Diagnostics.h"

namespace vx {

int RenderAudioCommand(const std::filesystem::path& contentRoot, const std::string& name,
                       const std::filesystem::path& out, const std::string& logPrefix) {
    Diagnostics log;
    log.SetPrefix(logPrefix);
    AssetLibrary assets(contentRoot, log);
    // The prefix is optional: "jump" and "audio/jump" both load "audio/jump".
    std::string path = name.starts_with("audio/") ? name : "audio/" + name;
    auto clip = assets.Load<AudioClip>(path);
    if (!clip) return 1; // the library has reported why
    std::string error;
    if (!WavFile::Write(out, *clip, error)) {
        log.Notice(error);
        return 1;
    }
    std::printf("%s: %.2f s%s -> %s\n", clip->Name().c_str(), clip->Seconds(),
                clip->Loopable() ? ", loops" : "", out.string().c_str());
    return 0;
}

} // namespace vx
