#pragma once
// A piece of music as written in a sound definition: a tempo, instruments,
// named patterns of notes and the order in which the patterns play.
//
//   "music": {
//     "tempo": 100, "stepsPerBeat": 4,
//     "echo": {"beats": 0.75, "feedback": 0.35, "mix": 0.3},
//     "instruments": {"bass": {layer settings}, "kick": {"drum": true, ...}},
//     "patterns": {"A": {"bass": "C2 - . C2 | G1 - . .", "kick": "x . . . | x . . ."}},
//     "sequence": ["A", "A", "B"]
//   }
//
// A pattern's tracks are one token per step: a note ("C4", "F#3", "Bb2"), a chord
// ("C4+E4+G4"), "x" for a drum hit, "-" to hold the note before, "." for silence;
// "!" after a token accents it, "~" softens it; "|" marks bars for the reader.

#include <string>
#include <vector>

#include "engine/audio/DefinitionReader.h"

namespace vx {

struct ScoreNote {
    int step = 0;
    int steps = 1;       // how many steps the note is held
    float frequency = 0; // Hz; drums play their own pitch
    float velocity = 1;
};

struct ScoreTrack {
    int instrument = 0;
    std::vector<ScoreNote> notes;
};

struct ScorePattern {
    std::string name;
    int steps = 0;
    std::vector<ScoreTrack> tracks;
};

struct MusicScore {
    float tempo = 100; // beats per minute
    int stepsPerBeat = 4;
    float echoBeats = 0.75f, echoFeedback = 0, echoMix = 0;
    std::vector<SynthInstrument> instruments;
    std::vector<ScorePattern> patterns;
    std::vector<int> sequence; // indices into patterns

    float StepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    float PatternSeconds(const ScorePattern& p) const { return static_cast<float>(p.steps) * StepSeconds(); }
    float Seconds() const;

    /// Reads the "music" object; problems go to the reader.
    static MusicScore Read(const Json& music, DefinitionReader& reader);
};

/// The frequency of a note name such as "A4" (440 Hz) or "C#3"; 0 when it is not one.
float NoteFrequency(const std::string& name);

} // namespace vx
