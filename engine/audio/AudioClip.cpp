#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/ClipSynthesiser.h"
#include "engine/audio/DefinitionReader.h"

namespace vx {

std::shared_ptr<const AudioClip> AudioClip::LoadAsset(AssetLibrary& assets, const std::string& path,
                                                      std::string& error) {
    std::string file = path.ends_with(".json") ? path : path + ".json";
    auto doc = assets.ReadJson(file, error);
    if (!doc) return nullptr;
    std::string shown = "content/" + file;
    if (!CheckKind(*doc, "audioClip", 1, shown, error)) return nullptr;
    DefinitionReader reader(shown);
    SynthesisedClip made = ClipSynthesiser::Synthesise(*doc, reader);
    if (!reader.Ok()) {
        error.clear();
        for (const std::string& e : reader.Errors()) error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    return FromSamples(path.ends_with(".json") ? path.substr(0, path.size() - 5) : path, made.buffer.samples,
                       made.loop);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string path, const std::vector<float>& stereo,
                                                        bool loopable) {
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = std::move(path);
    clip->loopable_ = loopable;
    clip->samples_.resize(stereo.size() & ~std::size_t{1});
    for (std::size_t i = 0; i < clip->samples_.size(); ++i) {
        float s = std::isfinite(stereo[i]) ? std::clamp(stereo[i], -1.0f, 1.0f) : 0.0f;
        clip->samples_[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return clip;
}

std::string AudioClip::Name() const {
    auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

double AudioClip::Seconds() const { return static_cast<double>(Frames()) / AudioFormat::SAMPLE_RATE; }

} // namespace vx
