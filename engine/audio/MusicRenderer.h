#pragma once
// Turns a score into one seamless loop of stereo samples. Each distinct pattern
// is rendered once (with the tails of its notes) and copied to every place the
// sequence plays it; the echo runs over the whole piece, and whatever rings on
// past the end is folded back onto the beginning, so the loop joins without a
// seam.

#include "engine/audio/LayerRenderer.h"
#include "engine/audio/MusicScore.h"

namespace vx {

class MusicRenderer {
public:
    /// The piece, exactly Seconds() long.
    static StereoBuffer Render(const MusicScore& score);

private:
    struct Rendered {
        StereoBuffer dry, send;
    };
    static Rendered RenderPattern(const MusicScore& score, const ScorePattern& pattern);
    static SynthLayer NoteLayer(const MusicScore& score, const SynthInstrument& inst, const ScoreNote& note);
    static void Echo(const MusicScore& score, const StereoBuffer& send, StereoBuffer& out);
};

} // namespace vx
