#pragma once
// Makes the samples of a clip from its definition (content/audio/NAME.json):
//
//   {"kind": "audioClip", "version": 1,
//    "seconds": 0.4, "loop": false, "peak": 0.8,
//    "layers": [ {layer}, ... ]}          a sound effect, or
//   {"kind": "audioClip", "version": 1, "loop": true, "peak": 0.7,
//    "music": { see MusicScore.h }}      a piece of music (rendered in the background)
//
// A layer (SynthLayer.h) is written as
//   {"wave": "saw", "start": 0, "length": 0.3, "pitch": 220 or [[0, 220], [0.3, 110]],
//    "env": [attack, decay, sustain, release] or "amp": [[0, 0], [0.01, 1], [0.3, 0]],
//    "gain": 0.5 (or "db": -6), "pan": 0, "duty": 0.5,
//    "filter": {"type": "lowpass", "cutoff": 800 or points, "q": 0.7},
//    "fm": {"ratio": 2, "index": 3 or points}, "vibrato": [Hz, semitones],
//    "tremolo": [Hz, depth], "pulse": true, "unison": [voices, cents], "drive": 0.3,
//    "repeat": [count, everySeconds], "seed": 7}
//
// A looping clip joins without a click: layers that last the whole clip are
// rendered a little past its end and cross-faded into its start (their rates
// rounded to whole cycles of the loop), and everything that rings past the end
// is folded back onto the start. Every clip is then scaled to its "peak".

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/LayerRenderer.h"
#include "engine/audio/MusicScore.h"
#include "engine/core/TypeInfo.h"

namespace vx {

class DefinitionReader;

struct SynthesisedClip {
    StereoBuffer buffer; // empty when only checked
    int frames = 0;      // of a sound effect, rendered or not
    bool loop = false;
    // A piece of music is read and checked at once but rendered later (see
    // AudioClip), so that the whole set can load quickly.
    std::optional<MusicScore> music;
    float peak = 0.8f;
};

class ClipSynthesiser {
public:
    /// Synthesises a parsed definition. Problems (with file and place) go to the
    /// reader; the result is only meaningful when the reader reports none. With
    /// `render` false a sound effect is only read and checked (a sound whose every
    /// layer is silent is refused), and its samples are left to a later call.
    static SynthesisedClip Synthesise(const Json& definition, DefinitionReader& reader, bool render = true);
    /// Renders a piece read by Synthesise, scaled to its peak.
    static StereoBuffer RenderMusic(const MusicScore& score, float peak);

    static constexpr float LOOP_CROSSFADE_SECONDS = 0.05f;

private:
    /// `seconds` below 0 is found from the layers and returned.
    static StereoBuffer RenderEffect(const Json& definition, float& seconds, bool loop,
                                     DefinitionReader& reader, bool render);
    static void FoldLoop(const std::vector<SynthLayer>& layers, float seconds, StereoBuffer& out);
    static void Normalise(StereoBuffer& buffer, float peak, DefinitionReader& reader);
};

} // namespace vx
