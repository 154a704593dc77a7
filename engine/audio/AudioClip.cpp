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
        for (const std::string& e : reader.Errors())
            error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    std::string name = path.ends_with(".json") ? path.substr(0, path.size() - 5) : path;
    if (!made.music) return FromSamples(std::move(name), made.buffer.samples, made.loop, made.buffer.scale);
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = std::move(name);
    clip->loopable_ = made.loop;
    clip->frames_ = static_cast<int>(std::lround(made.music->Seconds() * AudioFormat::SAMPLE_RATE));
    // In the background, one piece of music after another (each spreads its notes
    // over the synthesis workers); the first use waits for it if it is not ready.
    clip->pending_ = assets.InTurn<std::vector<std::int16_t>>(
        [score = std::move(*made.music), peak = made.peak] {
            StereoBuffer piece = ClipSynthesiser::RenderMusic(score, peak);
            return Convert(piece.samples, piece.scale);
        });
    return clip;
}

const std::int16_t* AudioClip::Data() const {
    if (pending_.valid()) {
        samples_ = pending_.get();
        samples_.resize(static_cast<std::size_t>(frames_) * 2, 0);
    }
    return samples_.data();
}

std::vector<std::int16_t> AudioClip::Convert(const std::vector<float>& stereo, float scale) {
    std::vector<std::int16_t> out(stereo.size() & ~std::size_t{1});
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = stereo[i] * scale;
        s = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : (s == s ? s : 0.0f)); // clamped; no number is silence
        out[i] = static_cast<std::int16_t>(s * 32767.0f + (s >= 0 ? 0.5f : -0.5f));
    }
    return out;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string path, const std::vector<float>& stereo,
                                                        bool loopable, float scale) {
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = std::move(path);
    clip->loopable_ = loopable;
    clip->samples_ = Convert(stereo, scale);
    clip->frames_ = static_cast<int>(clip->samples_.size() / 2);
    return clip;
}

std::string AudioClip::Name() const {
    auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

double AudioClip::Seconds() const {
    return static_cast<double>(Frames()) / AudioFormat::SAMPLE_RATE;
}

} // namespace vx
