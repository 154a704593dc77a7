#pragma once
// Turns a score into one seamless loop of stereo samples. A piece repeats
// itself a great deal, so every distinct note (instrument, pitch, length and
// accent) is synthesised once, every distinct pattern is put together once from
// its notes, and the patterns are copied to where the sequence plays them; the echo
// runs over the whole piece, and whatever rings on past the end is folded back
// onto the beginning, so the loop joins without a seam.

#include <map>
#include <tuple>

#include "engine/audio/LayerRenderer.h"
#include "engine/audio/MusicScore.h"

namespace vx {

class MusicRenderer {
public:
    /// The piece, exactly Seconds() long.
    static StereoBuffer Render(const MusicScore& score);

private:
    using NoteKey = std::tuple<int, int, float, float>; // instrument, steps, frequency, accent
    using Notes = std::map<NoteKey, StereoBuffer>;
    struct Buses {
        StereoBuffer dry, send; // send: what goes to the echo
    };
    static NoteKey KeyOf(const MusicScore& score, const ScoreTrack& track, const ScoreNote& note);
    static void RenderNotes(const MusicScore& score, Notes& notes);
    static Buses RenderPattern(const MusicScore& score, const ScorePattern& pattern, const Notes& notes);
    static StereoBuffer FoldIntoLoop(StereoBuffer piece, int frames);
    static SynthLayer NoteLayer(const MusicScore& score, const SynthInstrument& inst, const ScoreNote& note);
    static void Echo(const MusicScore& score, const StereoBuffer& send, StereoBuffer& out);
};

} // namespace vx
