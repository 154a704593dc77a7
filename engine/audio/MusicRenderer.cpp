/*
 * Renders a score to a loop in stages: distinct notes, distinct patterns, the whole song, the
 * echo, and the fold back into the loop's length. Notes and patterns keep their full ringing
 * tails, which overlap whatever follows when they are added at their start times. Dry sound and
 * echo send travel side by side until the song is assembled, because the echo must run across
 * pattern borders. The order matters: RenderPattern looks up notes that RenderNotes must already
 * have made, and folding comes last so that the echo's tail wraps round too.
 */
#include "engine/audio/MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/AudioFormat.h"

namespace vx {

namespace {
int ToFrames(float seconds) {
    return static_cast<int>(std::lround(seconds * AudioFormat::SAMPLE_RATE));
}

// Samples past the end of `to` are dropped, and an offset beyond it adds nothing. The offset must
// not be negative, as it is converted to an unsigned index.
void AddInto(StereoBuffer& to, const StereoBuffer& from, int offsetFrames, float gain) {
    std::size_t start = static_cast<std::size_t>(offsetFrames) * 2;
    std::size_t n = std::min(from.samples.size(), to.samples.size() - std::min(start, to.samples.size()));
    for (std::size_t i = 0; i < n; ++i)
        to.samples[start + i] += from.samples[i] * gain;
}
} // namespace

SynthLayer MusicRenderer::NoteLayer(const MusicScore& score, const SynthInstrument& inst,
                                    const ScoreNote& note) {
    SynthLayer layer = inst.layer;
    layer.start = 0;
    layer.gain *= note.velocity;
    if (inst.drum) return layer; // its own pitch and length
    float gate = static_cast<float>(note.steps) * score.StepSeconds();
    // The release is added after the gate, so LayerRenderer::Level starts fading just as the
    // written steps end: a gate of 0.25 s and a release of 0.1 s give a layer of 0.35 s.
    layer.length = gate + layer.release;
    if (inst.bend.Empty()) {
        layer.pitch = Breakpoints(note.frequency);
    } else {
        layer.pitch = Breakpoints();
        // Bend times stay in seconds from the note's start and are not stretched to its length. A
        // point of 12 semitones doubles the frequency.
        for (const auto& [t, semitones] : inst.bend.Points())
            layer.pitch.Add(t, note.frequency * std::pow(2.0f, semitones / 12.0f));
    }
    return layer;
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
        // A one-pole low-pass on the way from right back to left. With feedback 0.5, a click of 1
        // appears on the left at 1 after one delay, on the right at 0.5 after two, and on the left
        // again after three, smoothed and scaled by 0.5 once more.
        damp += 0.45f * (right[j] - damp);
        left[static_cast<std::size_t>(i)] = in + score.echoFeedback * damp;
        right[static_cast<std::size_t>(i)] = score.echoFeedback * left[j];
    }
    for (int i = 0; i < std::min(frames, out.Frames()); ++i) {
        out.samples[static_cast<std::size_t>(i) * 2] += score.echoMix * left[static_cast<std::size_t>(i)];
        out.samples[static_cast<std::size_t>(i) * 2 + 1] +=
            score.echoMix * right[static_cast<std::size_t>(i)];
    }
}

// The key must cover everything NoteLayer takes from the note, or different notes would share one
// sound. A drum ignores its written length, so its steps are set to 0 and hits of different
// lengths share a buffer.
MusicRenderer::NoteKey MusicRenderer::KeyOf(const MusicScore& score, const ScoreTrack& track,
                                            const ScoreNote& note) {
    bool drum = score.instruments[static_cast<std::size_t>(track.instrument)].drum;
    return NoteKey{track.instrument, drum ? 0 : note.steps, note.frequency, note.velocity};
}

void MusicRenderer::RenderNotes(const MusicScore& score, Notes& notes) {
    for (int p : score.sequence)
        for (const ScoreTrack& track : score.patterns[static_cast<std::size_t>(p)].tracks)
            for (const ScoreNote& note : track.notes) {
                auto [found, isNew] = notes.try_emplace(KeyOf(score, track, note));
                if (!isNew) continue;
                SynthLayer layer =
                    NoteLayer(score, score.instruments[static_cast<std::size_t>(track.instrument)], note);
                found->second.Resize(ToFrames(layer.length) + 1);
                LayerRenderer::Render(layer, found->second);
            }
}

MusicRenderer::Buses MusicRenderer::RenderPattern(const MusicScore& score, const ScorePattern& pattern,
                                                  const Notes& notes) {
    int frames = ToFrames(score.PatternSeconds(pattern));
    // Makes room for notes that ring on past the pattern's end. The next pattern still starts on
    // time, as Render advances by PatternSeconds and not by this length.
    for (const ScoreTrack& track : pattern.tracks)
        for (const ScoreNote& note : track.notes)
            frames = std::max(frames, ToFrames(static_cast<float>(note.step) * score.StepSeconds()) +
                                          notes.at(KeyOf(score, track, note)).Frames());
    Buses out;
    out.dry.Resize(frames);
    out.send.Resize(frames);
    for (const ScoreTrack& track : pattern.tracks) {
        float echo = score.instruments[static_cast<std::size_t>(track.instrument)].layer.echo;
        for (const ScoreNote& note : track.notes) {
            // The lookup throws if the note was not rendered. RenderNotes covers the patterns
            // named in the sequence, and Render builds no others.
            const StereoBuffer& sound = notes.at(KeyOf(score, track, note));
            int frame = ToFrames(static_cast<float>(note.step) * score.StepSeconds());
            AddInto(out.dry, sound, frame, 1.0f);
            if (echo > 0) AddInto(out.send, sound, frame, echo);
        }
    }
    return out;
}

StereoBuffer MusicRenderer::Render(const MusicScore& score) {
    const int songFrames = ToFrames(score.Seconds());
    if (songFrames <= 0) return {};
    Notes notes;
    RenderNotes(score, notes);
    // Every distinct pattern once.
    std::map<int, Buses> patterns;
    for (int p : score.sequence)
        if (!patterns.count(p))
            patterns[p] = RenderPattern(score, score.patterns[static_cast<std::size_t>(p)], notes);
    notes.clear(); // every pattern holds its notes now
    int end = songFrames;
    float at = 0;
    for (int p : score.sequence) {
        end = std::max(end, ToFrames(at) + patterns[p].dry.Frames());
        at += score.PatternSeconds(score.patterns[static_cast<std::size_t>(p)]);
    }
    int echoTail = 0;
    if (score.echoFeedback > 0 && score.echoMix > 0) {
        // Counts the repeats until the echo falls to a thousandth (-60 dB). Feedback 0.3 gives
        // about 5.7; with one more for the first repeat, at 0.75 beats and tempo 100, the tail is
        // about 3 s. High feedback is cut off at 8 s.
        float repeats = std::log(0.001f) / std::log(std::max(score.echoFeedback, 0.01f));
        echoTail = ToFrames(std::min(8.0f, (repeats + 1) * score.echoBeats * 60.0f / score.tempo));
    }
    Buses song;
    song.dry.Resize(end + echoTail);
    song.send.Resize(echoTail > 0 ? song.dry.Frames() : 0);
    at = 0;
    for (int p : score.sequence) {
        AddInto(song.dry, patterns[p].dry, ToFrames(at), 1.0f);
        if (echoTail > 0) AddInto(song.send, patterns[p].send, ToFrames(at), 1.0f);
        at += score.PatternSeconds(score.patterns[static_cast<std::size_t>(p)]);
    }
    patterns.clear();
    if (echoTail > 0) Echo(score, song.send, song.dry);
    song.send = {};
    return FoldIntoLoop(std::move(song.dry), songFrames);
}

// `frames` must be positive, or the loop would never advance; Render returns early for an empty
// song. With a loop of 10 frames and a piece of 25, frames 10 to 19 are added to 0 to 9, and 20 to
// 24 to 0 to 4. Reads start at the period and writes stay below it, so no sum is read again.
StereoBuffer MusicRenderer::FoldIntoLoop(StereoBuffer piece, int frames) {
    // In place: what runs past the loop's end is added into its start, period by period.
    const std::size_t period = static_cast<std::size_t>(frames) * 2;
    if (piece.samples.size() < period) piece.samples.resize(period, 0.0f);
    for (std::size_t from = period; from < piece.samples.size(); from += period) {
        std::size_t n = std::min(period, piece.samples.size() - from);
        for (std::size_t i = 0; i < n; ++i)
            piece.samples[i] += piece.samples[from + i];
    }
    piece.samples.resize(period);
    piece.samples.shrink_to_fit();
    return piece;
}

} // namespace vx
