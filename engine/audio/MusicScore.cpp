/*
 * Parses the music section of a definition into a score, turning names into indices and step
 * strings into notes. Instruments are read first, then patterns, then the sequence, because each
 * stage looks up names from the one before. ReadPattern hands each instrument's line to ReadTrack,
 * which splits it into tokens and builds notes from them. Problems go to the shared reader and
 * parsing continues where it can, so the returned score may be incomplete: check the reader's
 * errors before using it.
 */
#include "engine/audio/MusicScore.h"

#include <cmath>
#include <sstream>

#include "engine/assets/Json.h"

namespace vx {

namespace {

// After a successful parse, a token is one of four things: a hold, a rest, a drum hit or a list of
// frequencies. The velocity applies to the whole chord.
struct Token {
    std::vector<float> frequencies; // empty with `hit` for a drum
    bool hit = false, hold = false, rest = false;
    float velocity = 1;
};

// Returns false for a malformed token, which may then be partly filled. The accent suffix is
// removed before the notes are split, so "C4+E4!" gives two notes at 1.35. A lone "!" leaves no
// text, hence no frequency, and is refused.
bool ParseToken(std::string text, Token& token) {
    if (text == "-") return token.hold = true;
    if (text == ".") return token.rest = true;
    if (!text.empty() && text.back() == '!')
        token.velocity = 1.35f, text.pop_back();
    else if (!text.empty() && text.back() == '~')
        token.velocity = 0.55f, text.pop_back();
    if (text == "X") token.velocity = 1.35f;
    if (text == "x" || text == "X") return token.hit = true;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '+')) {
        float f = NoteFrequency(part);
        if (f <= 0) return false;
        token.frequencies.push_back(f);
    }
    return !token.frequencies.empty();
}

std::vector<std::string> SplitSteps(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string word;
    while (in >> word)
        if (word != "|") out.push_back(word);
    return out;
}

} // namespace

// Returns 0 for anything but a letter A to G, an optional # or b, and one octave digit from 0 to
// 8. The table counts semitones from C, where octaves begin: A4 gives 12 * 5 + 9 = 69, which is
// 440 Hz. Accidentals may cross the octave, so Cb4 is 59, the same as B3.
float NoteFrequency(const std::string& name) {
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = SEMITONES[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // The length is tested first, so that a name without an octave, such as "C#", is refused
    // before its missing digit is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float MusicScore::Seconds() const {
    float total = 0;
    for (int p : sequence)
        total += PatternSeconds(patterns[static_cast<std::size_t>(p)]);
    return total;
}

// `steps` receives the number of tokens, faulty ones included, so that one bad step does not also
// cause a complaint about the track's length.
static ScoreTrack ReadTrack(const std::string& line, int instrument, bool drum, const std::string& place,
                            DefinitionReader& reader, int& steps) {
    ScoreTrack track;
    track.instrument = instrument;
    std::vector<std::string> tokens = SplitSteps(line);
    steps = static_cast<int>(tokens.size());
    // Indices rather than pointers, because adding notes can move the vector's storage.
    std::vector<std::size_t> open; // notes that a "-" extends
    for (int step = 0; step < steps; ++step) {
        Token t;
        if (!ParseToken(tokens[static_cast<std::size_t>(step)], t)) {
            reader.Error(place, "step " + std::to_string(step + 1) + ": \"" +
                                    tokens[static_cast<std::size_t>(step)] +
                                    "\" is not a note, a chord, \"x\", \"-\" or \".\"");
            continue;
        }
        if (t.hold) {
            // Lengthens every note of the last chord: "C4+E4 - - ." gives two notes of 3 steps
            // each. After a rest the list is empty, and a hold has no effect.
            for (std::size_t n : open)
                ++track.notes[n].steps;
            continue;
        }
        open.clear();
        if (t.rest) continue;
        if (t.hit != drum) {
            reader.Error(place, "step " + std::to_string(step + 1) +
                                    (drum ? ": a drum plays \"x\", not notes" : ": \"x\" is only for drums"));
            continue;
        }
        // A drum has no pitch, so one placeholder frequency makes the loop below add a single
        // note.
        if (t.hit) t.frequencies = {0.0f};
        for (float f : t.frequencies) {
            open.push_back(track.notes.size());
            track.notes.push_back({step, 1, f, t.velocity});
        }
    }
    return track;
}

static ScorePattern ReadPattern(const std::string& name, const Json& j, const std::string& place,
                                const MusicScore& score, DefinitionReader& reader) {
    ScorePattern pattern;
    pattern.name = name;
    if (!j.is_object()) {
        reader.Error(place, "expected an object of instrument tracks, found " + DescribeJson(j));
        return pattern;
    }
    for (const auto& [instrument, line] : j.items()) {
        std::string at = place + "." + instrument;
        int index = -1;
        for (std::size_t i = 0; i < score.instruments.size(); ++i)
            if (score.instruments[i].name == instrument) index = static_cast<int>(i);
        if (index < 0) {
            reader.Error(at, "no such instrument");
            continue;
        }
        if (!line.is_string()) {
            reader.Error(at, "expected a string of steps, found " + DescribeJson(line));
            continue;
        }
        int steps = 0;
        bool drum = score.instruments[static_cast<std::size_t>(index)].drum;
        pattern.tracks.push_back(ReadTrack(line.get<std::string>(), index, drum, at, reader, steps));
        // The first track that has steps sets the pattern's length; later ones must match it. A
        // track that differs is reported but stays in the pattern.
        if (pattern.steps == 0)
            pattern.steps = steps;
        else if (steps != pattern.steps)
            reader.Error(at, std::to_string(steps) + " steps, but the pattern's first track has " +
                                 std::to_string(pattern.steps));
    }
    if (pattern.steps == 0) reader.Error(place, "the pattern has no steps");
    return pattern;
}

MusicScore MusicScore::Read(const Json& music, DefinitionReader& reader) {
    MusicScore score;
    if (!music.is_object()) {
        reader.Error("music", "expected an object, found " + DescribeJson(music));
        return score;
    }
    score.tempo = reader.Number(music, "tempo", "music", 100, 20, 400);
    // A fraction is cut off: 4.7 becomes 4.
    score.stepsPerBeat = static_cast<int>(reader.Number(music, "stepsPerBeat", "music", 4, 1, 12));
    if (auto echo = music.find("echo"); echo != music.end()) {
        score.echoBeats = reader.Number(*echo, "beats", "music.echo", 0.75f, 0.05f, 8);
        score.echoFeedback = reader.Number(*echo, "feedback", "music.echo", 0.3f, 0, 0.9f);
        score.echoMix = reader.Number(*echo, "mix", "music.echo", 0.3f, 0, 1);
    }
    auto instruments = music.find("instruments");
    if (instruments == music.end() || !instruments->is_object() || instruments->empty()) {
        reader.Error("music.instruments", "expected an object of instruments");
        return score;
    }
    std::uint32_t seed = 1;
    for (const auto& [name, def] : instruments->items()) {
        // Seeds run 101, 202, 303 and so on in reading order, so instruments get different default
        // noise, the same on each load. The name is set straight after, as ReadPattern finds
        // instruments by it.
        score.instruments.push_back(reader.ReadInstrument(def, "music.instruments." + name, seed++ * 101u));
        score.instruments.back().name = name;
    }
    auto patterns = music.find("patterns");
    if (patterns == music.end() || !patterns->is_object()) {
        reader.Error("music.patterns", "expected an object of patterns");
        return score;
    }
    for (const auto& [name, def] : patterns->items())
        score.patterns.push_back(ReadPattern(name, def, "music.patterns." + name, score, reader));
    auto sequence = music.find("sequence");
    if (sequence == music.end() || !sequence->is_array() || sequence->empty()) {
        reader.Error("music.sequence", "expected an array of pattern names");
        return score;
    }
    for (std::size_t i = 0; i < sequence->size(); ++i) {
        const Json& entry = (*sequence)[i];
        int found = -1;
        // The type is checked in the loop condition because get<std::string>() throws on other
        // types. An entry that is not a string thus ends up as "no such pattern".
        for (std::size_t p = 0; entry.is_string() && p < score.patterns.size(); ++p)
            if (score.patterns[p].name == entry.get<std::string>()) found = static_cast<int>(p);
        if (found < 0)
            reader.Error("music.sequence[" + std::to_string(i) + "]", "no such pattern");
        else
            score.sequence.push_back(found);
    }
    return score;
}

} // namespace vx
