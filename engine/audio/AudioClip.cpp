/*
 * Loads clip definitions and makes their 16-bit samples on demand. LoadAsset checks the
 * definition, fixes the length and stores a maker in make_; Prepare can start that maker ahead of
 * time, Data collects its result or runs it on the spot, and Release drops the samples so that the
 * next Data makes them anew. These const methods change samples_ and pending_ without a lock, so
 * calls on one clip must not overlap.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/ClipSynthesiser.h"
#include "engine/audio/DefinitionReader.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/WorkLane.h"

namespace vx {

std::shared_ptr<const AudioClip> AudioClip::LoadAsset(AssetLibrary& assets, const std::string& path,
                                                      std::string& error) {
    std::string file = path.ends_with(".json") ? path : path + ".json";
    auto doc = assets.ReadJson(file, error);
    if (!doc) return nullptr;
    std::string shown = "content/" + file;
    if (!CheckKind(*doc, "audioClip", 1, shown, error)) return nullptr;
    DefinitionReader reader(shown);
    // This pass serves to check the definition and learn its length, loop flag and peak; the
    // samples come from make_ later.
    SynthesisedClip checked = ClipSynthesiser::Synthesise(*doc, reader, false);
    if (!reader.Ok()) {
        error.clear();
        for (const std::string& e : reader.Errors())
            error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = path.ends_with(".json") ? path.substr(0, path.size() - 5) : path;
    clip->loopable_ = checked.loop;
    if (checked.music) {
        // The length is known before any sample exists: 2.5 seconds give 110250 frames. Data()
        // holds the samples to this count.
        clip->frames_ = static_cast<int>(std::lround(checked.music->Seconds() * AudioFormat::SAMPLE_RATE));
        clip->inBackground_ = true;
        clip->lane_ = assets.Lane();
        auto score = std::make_shared<const MusicScore>(std::move(*checked.music));
        // The maker owns its score and peak and never refers to the clip, so it can run on another
        // thread, and again after a Release.
        clip->make_ = [score, peak = checked.peak] {
            StereoBuffer piece = ClipSynthesiser::RenderMusic(*score, peak);
            std::vector<std::int16_t> samples = Convert(piece.samples, piece.scale);
            // Emptied first, so that the large float buffer is among the memory given back by the
            // next call.
            piece = {};
            ReturnFreedMemory(); // the piece's working buffers
            return samples;
        };
    } else {
        clip->frames_ = checked.frames;
        auto definition = std::make_shared<const Json>(std::move(*doc));
        clip->make_ = [definition, shown] {
            DefinitionReader quiet(shown); // checked when loaded
            SynthesisedClip made = ClipSynthesiser::Synthesise(*definition, quiet);
            return Convert(made.buffer.samples, made.buffer.scale);
        };
    }
    return clip;
}

const std::int16_t* AudioClip::Data() const {
    // A pending result comes first: get() waits for it, or runs it here if it was deferred, and
    // leaves pending_ invalid again.
    if (pending_.valid()) samples_ = pending_.get();
    else if (samples_.empty() && make_) samples_ = make_();
    // Makes Frames() a bound that readers can rely on: a shorter result is padded with silence, a
    // longer one cut. The pointer holds until Release() frees the samples.
    samples_.resize(static_cast<std::size_t>(frames_) * 2, 0);
    return samples_.data();
}

// The wait of zero seconds only polls. A deferred future answers "deferred", not "timeout", and so
// counts as ready; otherwise a caller waiting for Ready() would never reach the Data() call that
// does the work.
bool AudioClip::Ready() const {
    // Deferred work (no thread to spare) is done by Data() itself.
    if (pending_.valid()) return pending_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    return !inBackground_ || !samples_.empty() || !make_;
}

void AudioClip::Prepare() const {
    if (pending_.valid() || !samples_.empty() || !make_) return;
    // Without a lane (or a thread for it), the work is done on first use instead.
    pending_ = lane_ ? lane_->Run(make_) : std::async(std::launch::deferred, make_);
}

void AudioClip::Release() const {
    if (!make_ || pending_.valid()) return;
    // Swapping with an empty vector frees the storage, which clear() would keep.
    std::vector<std::int16_t>().swap(samples_);
}

std::vector<std::int16_t> AudioClip::Convert(const std::vector<float>& stereo, float scale) {
    // Clearing the lowest bit keeps whole stereo frames: 7 floats give 6 samples.
    std::vector<std::int16_t> out(stereo.size() & ~std::size_t{1});
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = stereo[i] * scale;
        s = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : (s == s ? s : 0.0f)); // clamped; no number is silence
        // Rounds to the nearest value, since the cast alone cuts towards zero: 0.5 becomes 16384,
        // and -1 becomes -32767. The clamp must come first, as casting a value outside the 16-bit
        // range is undefined.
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
