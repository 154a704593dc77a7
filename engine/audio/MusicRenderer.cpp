#include "engine/audio/MusicRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace vx {

namespace {
int ToFrames(float seconds) { return static_cast<int>(std::lround(seconds * AudioFormat::SAMPLE_RATE)); }

void AddInto(StereoBuffer& to, const StereoBuffer& from, int offsetFrames, float gain) {
    std::size_t start = static_cast<std::size_t>(offsetFrames) * 2;
    std::size_t n = std::min(from.samples.size(), to.samples.size() - std::min(start, to.samples.size()));
    for (std::size_t i = 0; i < n; ++i) to.samples[start + i] += from.samples[i] * gain;
}
} // namespace

SynthLayer MusicRenderer::NoteLayer(const MusicScore& score, const SynthInstrument& inst, const ScoreNote& note) {
    SynthLayer layer = inst.layer;
    layer.start = static_cast<float>(note.step) * score.StepSeconds();
    layer.gain *= note.velocity;
    layer.seed = inst.layer.seed + static_cast<std::uint32_t>(note.step) * 131u;
    if (inst.drum) return layer; // its own pitch and length
    float gate = static_cast<float>(note.steps) * score.StepSeconds();
    layer.length = gate + layer.release;
    if (inst.bend.Empty()) {
        layer.pitch = Breakpoints(note.frequency);
    } else {
        layer.pitch = Breakpoints();
        for (const auto& [t, semitones] : inst.bend.Points())
            layer.pitch.Add(t, note.frequency * std::pow(2.0f, semitones / 12.0f));
    }
    return layer;
}

MusicRenderer::Rendered MusicRenderer::RenderPattern(const MusicScore& score, const ScorePattern& pattern) {
    float end = score.PatternSeconds(pattern);
    for (const ScoreTrack& track : pattern.tracks)
        for (const ScoreNote& note : track.notes) {
            SynthLayer l = NoteLayer(score, score.instruments[static_cast<std::size_t>(track.instrument)], note);
            end = std::max(end, l.start + l.length);
        }
    Rendered out;
    out.dry.Resize(ToFrames(end) + 1);
    out.send.Resize(out.dry.Frames());
    StereoBuffer trackBuffer;
    for (const ScoreTrack& track : pattern.tracks) {
        const SynthInstrument& inst = score.instruments[static_cast<std::size_t>(track.instrument)];
        trackBuffer.Resize(out.dry.Frames());
        for (const ScoreNote& note : track.notes) {
            SynthLayer l = NoteLayer(score, inst, note);
            if (l.length > 0) LayerRenderer::Render(l, trackBuffer);
        }
        AddInto(out.dry, trackBuffer, 0, 1.0f);
        if (inst.layer.echo > 0) AddInto(out.send, trackBuffer, 0, inst.layer.echo);
    }
    return out;
}

void MusicRenderer::Echo(const MusicScore& score, const StereoBuffer& send, StereoBuffer& out) {
    // A ping-pong echo: the first repeat comes from the left, the next from the
    // right, each a little darker than the one before.
    const int delay = std::max(1, ToFrames(score.echoBeats * 60.0f / score.tempo));
    const int frames = send.Frames();
    std::vector<float> left(static_cast<std::size_t>(frames), 0.0f), right(left.size(), 0.0f);
    float damp = 0;
    for (int i = delay; i < frames; ++i) {
        std::size_t j = static_cast<std::size_t>(i - delay);
        float in = 0.5f * (send.samples[j * 2] + send.samples[j * 2 + 1]);
        damp += 0.45f * (right[j] - damp);
        left[static_cast<std::size_t>(i)] = in + score.echoFeedback * damp;
        right[static_cast<std::size_t>(i)] = score.echoFeedback * left[j];
    }
    for (int i = 0; i < std::min(frames, out.Frames()); ++i) {
        out.samples[static_cast<std::size_t>(i) * 2] += score.echoMix * left[static_cast<std::size_t>(i)];
        out.samples[static_cast<std::size_t>(i) * 2 + 1] += score.echoMix * right[static_cast<std::size_t>(i)];
    }
}

StereoBuffer MusicRenderer::Render(const MusicScore& score) {
    const int songFrames = ToFrames(score.Seconds());
    if (songFrames <= 0) return {};
    std::vector<Rendered> rendered(score.patterns.size());
    std::vector<bool> done(score.patterns.size(), false);
    int tail = 0;
    for (int p : score.sequence) {
        auto i = static_cast<std::size_t>(p);
        if (!done[i]) rendered[i] = RenderPattern(score, score.patterns[i]), done[i] = true;
        tail = std::max(tail, rendered[i].dry.Frames() - ToFrames(score.PatternSeconds(score.patterns[i])));
    }
    int echoTail = 0;
    if (score.echoFeedback > 0 && score.echoMix > 0) {
        float repeats = std::log(0.001f) / std::log(std::max(score.echoFeedback, 0.01f));
        echoTail = ToFrames(std::min(8.0f, (repeats + 1) * score.echoBeats * 60.0f / score.tempo));
    }
    StereoBuffer dry, send;
    dry.Resize(songFrames + tail + echoTail);
    send.Resize(dry.Frames());
    float at = 0;
    for (int p : score.sequence) {
        auto i = static_cast<std::size_t>(p);
        AddInto(dry, rendered[i].dry, ToFrames(at), 1.0f);
        AddInto(send, rendered[i].send, ToFrames(at), 1.0f);
        at += score.PatternSeconds(score.patterns[i]);
    }
    if (echoTail > 0) Echo(score, send, dry);

    StereoBuffer loop;
    loop.Resize(songFrames);
    for (std::size_t i = 0; i < dry.samples.size(); ++i) loop.samples[i % loop.samples.size()] += dry.samples[i];
    return loop;
}

} // namespace vx
