/*
 * Checks a clip definition and turns its layers into a stereo buffer, or stores its music score
 * for RenderMusic. Problems are collected in the reader, and the steps look at its Ok state before
 * rendering, so a faulty definition yields messages and no samples. Sound effects go through
 * RenderEffect, which hands looping ones to FoldLoop. Both kinds end in Normalise, which sets the
 * buffer's scale and leaves the samples as they are.
 */
#include "engine/audio/ClipSynthesiser.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Json.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/DefinitionReader.h"
#include "engine/audio/MusicRenderer.h"

namespace vx {

namespace {
constexpr float MAX_CLIP_SECONDS = 120.0f;

int ToFrames(float seconds) {
    return static_cast<int>(std::lround(seconds * AudioFormat::SAMPLE_RATE));
}

/// A rate that repeats a whole number of times in `seconds`.
float WholeCycles(float rate, float seconds) {
    if (rate <= 0) return rate;
    // At 2.3 Hz a clip of 2 s holds 4.6 cycles; that rounds to 5, so the rate becomes 2.5 Hz. The
    // minimum of one cycle keeps a slow rate from being rounded to 0.
    return std::max(1.0f, std::round(rate * seconds)) / seconds;
}

// A negative length stands for "until the clip ends". Such a layer sounds across the loop's seam
// and needs the cross-fade in FoldLoop.
bool LastsWholeClip(const SynthLayer& l) {
    return l.start == 0 && l.length < 0 && l.repeatCount <= 1;
}
} // namespace

SynthesisedClip ClipSynthesiser::Synthesise(const Json& def, DefinitionReader& reader, bool render) {
    static constexpr const char* KEYS[] = {"kind", "version", "seconds", "loop",
                                           "peak", "layers",  "music",   "comment"};
    for (auto it = def.begin(); it != def.end(); ++it) {
        const std::string& key = it.key();
        if (std::find_if(std::begin(KEYS), std::end(KEYS), [&](const char* k) { return key == k; }) ==
            std::end(KEYS))
            reader.Error(key, "unknown setting");
    }
    SynthesisedClip clip;
    const bool music = def.contains("music");
    // Music loops unless the definition says otherwise.
    clip.loop = music;
    if (auto loop = def.find("loop"); loop != def.end()) {
        if (!loop->is_boolean())
            reader.Error("loop", "expected true or false");
        else
            clip.loop = loop->get<bool>();
    }
    const float peak = reader.Number(def, "peak", "definition", 0.8f, 0.01f, 1.0f);
    clip.peak = peak;
    // The two sides are equal when the definition has both keys or neither.
    if (music == def.contains("layers")) {
        reader.Error("definition", "needs either \"layers\" (a sound) or \"music\" (a piece), not both");
        return clip;
    }
    if (music) {
        MusicScore score = MusicScore::Read(def["music"], reader);
        if (!reader.Ok()) return clip;
        if (score.Seconds() > MAX_CLIP_SECONDS)
            reader.Error("music.sequence", "the piece is longer than 120 s");
        else
            clip.music = std::move(score);
        return clip;
    } else {
        // The fallback of -1 marks a missing length. RenderEffect replaces it through the
        // reference, so the frame count below must be taken after that call.
        float seconds = reader.Number(def, "seconds", "definition", -1, 0.01f, MAX_CLIP_SECONDS);
        clip.buffer = RenderEffect(def, seconds, clip.loop, reader, render);
        clip.frames = ToFrames(seconds);
    }
    // After an error the buffer is empty, and normalising it would add a misleading message about
    // silence.
    if (reader.Ok() && render) Normalise(clip.buffer, peak, reader);
    return clip;
}

StereoBuffer ClipSynthesiser::RenderEffect(const Json& def, float& seconds, bool loop,
                                           DefinitionReader& reader, bool render) {
    const Json& list = def["layers"];
    if (!list.is_array() || list.empty()) {
        reader.Error("layers", "expected an array of layers, found " + DescribeJson(list));
        return {};
    }
    std::vector<SynthLayer> layers;
    float end = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string place = "layers[" + std::to_string(i) + "]";
        // Layers get the seeds 1, 8, 15 and so on, so that noise differs between them yet is the
        // same on each run. A "seed" key in the layer overrides this.
        layers.push_back(reader.ReadLayer(list[i], place, static_cast<std::uint32_t>(i * 7 + 1)));
        const SynthLayer& l = layers.back();
        // The end of the last repeat counts: start 0.1, length 0.2 and 3 repeats every 0.5 s end
        // at 0.1 + 0.2 + 2 * 0.5 = 1.3 s.
        if (l.length > 0)
            end = std::max(end, l.start + l.length + static_cast<float>(l.repeatCount - 1) * l.repeatEvery);
        else if (seconds < 0)
            reader.Error(place + ".length", "needed when the clip gives no \"seconds\"");
    }
    if (seconds < 0) seconds = end;
    // Repeats add up: the last one must still end within a clip's length, so that
    // no buffer is ever sized past it.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SynthLayer& l = layers[i];
        const float length = l.length < 0 ? seconds - l.start : l.length;
        const double last = static_cast<double>(l.start) + length +
                            static_cast<double>(l.repeatCount - 1) * l.repeatEvery;
        if (last > MAX_CLIP_SECONDS)
            reader.Error("layers[" + std::to_string(i) + "]",
                         "its last repeat ends at " + std::to_string(static_cast<long long>(last)) +
                             " s, past the 120 s a sound may last");
    }
    if (!reader.Ok() || seconds <= 0) return {};
    if (!render) {
        // With no samples to look at, silence is judged by the gains alone; a full render is
        // measured in Normalise.
        if (std::none_of(layers.begin(), layers.end(), [](const SynthLayer& l) { return l.gain > 0; }))
            reader.Error("definition", "the sound is silent");
        return {};
    }
    StereoBuffer out;
    if (loop) {
        FoldLoop(layers, seconds, out);
        return out;
    }
    out.Resize(ToFrames(seconds));
    for (SynthLayer& l : layers) {
        // An open-ended layer that starts at or after the clip's end comes out with no length and
        // is skipped below.
        if (l.length < 0) l.length = seconds - l.start;
        if (l.length > 0) LayerRenderer::Render(l, out);
    }
    return out;
}

void ClipSynthesiser::FoldLoop(const std::vector<SynthLayer>& layers, float seconds, StereoBuffer& out) {
    const int frames = ToFrames(seconds);
    // Clips shorter than 0.2 s fade over a quarter of their length instead: 0.1 s fades over 0.025
    // s.
    const int fade = std::min(ToFrames(LOOP_CROSSFADE_SECONDS), frames / 4);
    StereoBuffer whole, events;
    whole.Resize(frames + fade);
    float end = seconds;
    for (const SynthLayer& l : layers)
        if (!LastsWholeClip(l))
            end = std::max(end, l.start + (l.length < 0 ? seconds - l.start : l.length) +
                                    static_cast<float>(l.repeatCount - 1) * l.repeatEvery);
    // Long enough for the last repeat of each layer, even past the loop's end; the extra frame
    // leaves room for rounding.
    events.Resize(ToFrames(end) + 1);
    // Taken by copy, since the rates and lengths are changed below while the list is const.
    for (SynthLayer l : layers) {
        if (LastsWholeClip(l)) {
            // A sliding pitch has no single rate to round, so it is kept as written and relies on
            // the cross-fade.
            if (l.pitch.Constant()) l.pitch = Breakpoints(WholeCycles(l.pitch.First(), seconds));
            l.vibratoRate = WholeCycles(l.vibratoRate, seconds);
            l.tremoloRate = WholeCycles(l.tremoloRate, seconds);
            l.length = seconds + static_cast<float>(fade) / AudioFormat::SAMPLE_RATE;
            LayerRenderer::Render(l, whole);
        } else {
            if (l.length < 0) l.length = seconds - l.start;
            if (l.length > 0) LayerRenderer::Render(l, events);
        }
    }
    out.Resize(frames);
    // Counts both channels, so it is even and the wrap below keeps left on left and right on
    // right. In a loop of 1000 frames, what rings at frame 1200 lands on frame 200.
    const std::size_t n = out.samples.size();
    for (std::size_t i = 0; i < events.samples.size(); ++i)
        out.samples[i % n] += events.samples[i];
    // Frame 0 takes its sustained part wholly from the frame rendered just past the end, which
    // follows the loop's last frame without a jump. The weight then moves to the normal start, and
    // from the end of the fade on that is used alone.
    for (int f = 0; f < frames; ++f) {
        float w = f < fade ? static_cast<float>(f) / static_cast<float>(fade) : 1.0f;
        for (int c = 0; c < 2; ++c) {
            std::size_t i = static_cast<std::size_t>(f) * 2 + c;
            float late = f < fade ? whole.samples[static_cast<std::size_t>(frames) * 2 + i] : 0.0f;
            out.samples[i] += w * whole.samples[i] + (1.0f - w) * late;
        }
    }
}

StereoBuffer ClipSynthesiser::RenderMusic(const MusicScore& score, float peak) {
    StereoBuffer out = MusicRenderer::Render(score);
    DefinitionReader quiet("");
    Normalise(out, peak, quiet); // a silent piece stays silent
    return out;
}

void ClipSynthesiser::Normalise(StereoBuffer& buffer, float peak, DefinitionReader& reader) {
    float highest = 0;
    for (float s : buffer.samples)
        highest = std::max(highest, std::fabs(s));
    // Refuses a peak too small to divide by, and an infinite one. Otherwise a highest sample of
    // 0.4 with a wanted peak of 0.8 gives a scale of 2.
    if (!(highest > 1e-6f) || !std::isfinite(highest)) {
        reader.Error("definition", "the sound is silent");
        return;
    }
    buffer.scale = peak / highest; // applied when the clip takes the samples
}

} // namespace vx
