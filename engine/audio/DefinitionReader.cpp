/*
 * Reads layers and instruments from JSON, checking types and ranges on the way. A problem is added
 * to a list with its file and place, and reading goes on with a usable substitute, so one pass can
 * report many mistakes. The caller must therefore check the reader before using a result.
 * ReadInstrument takes out its own keys and passes the rest to ReadLayer, which handles one key at
 * a time with the help of Value, Numbers and Points.
 */
#include "engine/audio/DefinitionReader.h"

#include <cmath>

#include "engine/assets/Json.h"
#include "engine/audio/AudioFormat.h"

namespace vx {

namespace {
constexpr float MAX_HZ = 20000.0f;
constexpr float MAX_SECONDS = 120.0f;

// The comma in the return stores the match first and then yields true. An unknown name leaves the
// wave as it was.
bool ParseWave(const std::string& name, SynthWave& wave) {
    static constexpr struct {
        const char* name;
        SynthWave wave;
    } WAVES[] = {{"sine", SynthWave::SINE},     {"triangle", SynthWave::TRIANGLE},
                 {"square", SynthWave::SQUARE}, {"saw", SynthWave::SAW},
                 {"noise", SynthWave::NOISE},   {"stepNoise", SynthWave::STEP_NOISE}};
    for (const auto& w : WAVES)
        if (name == w.name) return wave = w.wave, true;
    return false;
}

bool ParseFilter(const std::string& name, SynthFilterType& type) {
    if (name == "lowpass") return type = SynthFilterType::LOWPASS, true;
    if (name == "highpass") return type = SynthFilterType::HIGHPASS, true;
    if (name == "bandpass") return type = SynthFilterType::BANDPASS, true;
    return false;
}
} // namespace

void DefinitionReader::Error(const std::string& place, const std::string& reason) {
    errors_.push_back(file_ + ": " + place + ": " + reason);
}

// Both limits are allowed values. A finite number outside them is reported and moved to the nearer
// one, so 25000 with a maximum of 20000 gives 20000; anything else that is refused gives the
// minimum.
float DefinitionReader::Value(const Json& j, const std::string& place, float min, float max) {
    if (!j.is_number()) {
        Error(place, "expected a number, found " + DescribeJson(j));
        return min;
    }
    float v = j.get<float>();
    if (!std::isfinite(v) || v < min || v > max) {
        Error(place, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
        return std::isfinite(v) ? std::fmin(std::fmax(v, min), max) : min;
    }
    return v;
}

float DefinitionReader::Number(const Json& parent, const char* key, const std::string& place, float fallback,
                               float min, float max) {
    auto it = parent.find(key);
    // The fallback isn't checked against the range, so a caller can pass a value outside it, such
    // as -1, to recognise a missing key.
    if (it == parent.end()) return fallback;
    return Value(*it, place + "." + key, min, max);
}

std::vector<float> DefinitionReader::Numbers(const Json& j, const std::string& place, std::size_t count) {
    // The result has the requested size even after an error, so callers can index it without a
    // check. Its elements get only a very wide range here; callers narrow them as they need.
    std::vector<float> out(count, 0.0f);
    if (!j.is_array() || j.size() != count) {
        Error(place, "expected an array of " + std::to_string(count) + " numbers, found " + DescribeJson(j));
        return out;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = Value(j[i], place + "[" + std::to_string(i) + "]", -1e6f, 1e6f);
    return out;
}

Breakpoints DefinitionReader::Points(const Json& j, const std::string& place, float min, float max) {
    if (j.is_number()) return Breakpoints(Value(j, place, min, max));
    Breakpoints points;
    if (!j.is_array() || j.empty()) {
        Error(place, "expected a number or [[seconds, value], ...], found " + DescribeJson(j));
        return Breakpoints(min);
    }
    // Below any allowed time, so a first point at 0 passes. Equal times pass too and make a jump:
    // with [0.1, 1] and [0.1, 0] the value is 1 up to 0.1 s and starts from 0 after it.
    float last = -1;
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string at = place + "[" + std::to_string(i) + "]";
        if (!j[i].is_array() || j[i].size() != 2) {
            Error(at, "expected [seconds, value], found " + DescribeJson(j[i]));
            // Skips just the broken point, so that later ones are still checked.
            continue;
        }
        float t = Value(j[i][0], at + "[0]", 0, MAX_SECONDS);
        float v = Value(j[i][1], at + "[1]", min, max);
        if (t < last) Error(at, "points must be in time order");
        last = t;
        points.Add(t, v);
    }
    // Even if each point was refused, the result holds one value.
    return points.Empty() ? Breakpoints(min) : points;
}

SynthLayer DefinitionReader::ReadLayer(const Json& j, const std::string& place, std::uint32_t seed) {
    SynthLayer layer;
    // Set before the keys are read, so that a "seed" in the definition replaces it.
    layer.seed = seed;
    if (!j.is_object()) {
        Error(place, "expected an object, found " + DescribeJson(j));
        return layer;
    }
    for (const auto& [key, value] : j.items())
        ReadLayerKey(layer, key, value, place + "." + key);
    return layer;
}

void DefinitionReader::ReadLayerKey(SynthLayer& l, const std::string& key, const Json& v,
                                    const std::string& at) {
    if (key == "wave") {
        if (!v.is_string() || !ParseWave(v.get<std::string>(), l.wave))
            Error(at, "expected \"sine\", \"triangle\", \"square\", \"saw\", \"noise\" or \"stepNoise\"");
    } else if (key == "start") {
        l.start = Value(v, at, 0, MAX_SECONDS);
    } else if (key == "length") {
        // The minimum keeps negative lengths from coming out of a file; ClipSynthesiser reads
        // those as "until the clip ends".
        l.length = Value(v, at, 0.001f, MAX_SECONDS);
    } else if (key == "pitch") {
        l.pitch = Points(v, at, 0.1f, MAX_HZ);
    } else if (key == "amp") {
        l.amp = Points(v, at, 0, 4);
    } else if (key == "env") {
        auto e = Numbers(v, at, 4);
        // Negative times and levels are raised to 0 without a message, unlike the values that go
        // through Value.
        l.attack = std::fmax(e[0], 0.0f), l.decay = std::fmax(e[1], 0.0f);
        l.sustain = std::fmax(e[2], 0.0f), l.release = std::fmax(e[3], 0.0f);
    } else if (key == "gain") {
        l.gain = Value(v, at, 0, 8);
    } else if (key == "db") {
        // Writes the same field as "gain", so with both keys present the one read last counts. -6
        // dB gives a gain of about 0.5.
        l.gain = DecibelsToGain(Value(v, at, -96, 18));
    } else if (key == "duty") {
        l.duty = Value(v, at, 0.01f, 0.99f);
    } else if (key == "pan") {
        l.pan = Value(v, at, -1, 1);
    } else if (key == "filter") {
        ReadFilter(l, v, at);
    } else if (key == "fm") {
        if (!v.is_object()) return Error(at, "expected {\"ratio\", \"index\"}");
        l.fmRatio = Number(v, "ratio", at, 1, 0.01f, 32);
        if (auto i = v.find("index"); i != v.end()) l.fmIndex = Points(*i, at + ".index", 0, 50);
    } else if (key == "vibrato") {
        auto e = Numbers(v, at, 2);
        l.vibratoRate = e[0], l.vibratoDepth = e[1];
    } else if (key == "tremolo") {
        auto e = Numbers(v, at, 2);
        l.tremoloRate = std::fmax(e[0], 0.0f), l.tremoloDepth = std::fmin(std::fmax(e[1], 0.0f), 1.0f);
    } else if (key == "pulse") {
        if (!v.is_boolean()) return Error(at, "expected true or false");
        l.tremoloPulse = v.get<bool>();
    } else if (key == "unison") {
        auto e = Numbers(v, at, 2);
        // Limited before the cast, which drops the fraction: 2.7 gives 2 voices, 0 gives 1 and 20
        // gives 8.
        l.unison = static_cast<int>(std::fmin(std::fmax(e[0], 1.0f), 8.0f)), l.unisonCents = e[1];
    } else if (key == "drive") {
        l.drive = Value(v, at, 0, 1);
    } else if (key == "repeat") {
        auto e = Numbers(v, at, 2);
        // At least 1, so that the sums over repeatCount - 1 in ClipSynthesiser can't turn
        // negative.
        l.repeatCount = static_cast<int>(std::fmin(std::fmax(e[0], 1.0f), 512.0f));
        l.repeatEvery = std::fmax(e[1], 0.0f);
    } else if (key == "seed") {
        // Read as an integer and not with Value, because a float can't tell all whole numbers
        // above 16777216 apart and different seeds would become one.
        const auto seed = JsonInteger<std::uint32_t>(v);
        if (!seed) return Error(at, "expected a whole number from 0 to 4294967295, found " + v.dump());
        l.seed = *seed;
    } else if (key == "echo") {
        l.echo = Value(v, at, 0, 1);
    } else if (key != "comment") {
        // Refusing unknown keys brings misspelt ones to light; "comment" alone is passed over
        // silently.
        Error(at, "unknown setting");
    }
}

void DefinitionReader::ReadFilter(SynthLayer& l, const Json& v, const std::string& at) {
    if (!v.is_object()) return Error(at, "expected {\"type\", \"cutoff\", \"q\"}");
    auto type = v.find("type");
    // The order matters: the text is taken only once the key is known to exist and to be a string.
    // After an error the cutoff and q are still read, so their mistakes show up as well.
    if (type == v.end() || !type->is_string() || !ParseFilter(type->get<std::string>(), l.filter))
        Error(at + ".type", "expected \"lowpass\", \"highpass\" or \"bandpass\"");
    if (auto c = v.find("cutoff"); c != v.end()) l.cutoff = Points(*c, at + ".cutoff", 10, MAX_HZ);
    l.resonance = Number(v, "q", at, 0.707f, 0.1f, 30);
}

SynthInstrument DefinitionReader::ReadInstrument(const Json& j, const std::string& place,
                                                 std::uint32_t seed) {
    SynthInstrument inst;
    if (!j.is_object()) {
        Error(place, "expected an object, found " + DescribeJson(j));
        return inst;
    }
    // "drum" and "bend" belong to the instrument, and ReadLayerKey would refuse them as unknown.
    // The other keys are gathered here and read like a plain layer, with the same place in their
    // messages.
    Json layerPart = Json::object();
    for (const auto& [key, value] : j.items()) {
        if (key == "drum") {
            if (!value.is_boolean())
                Error(place + ".drum", "expected true or false");
            else
                inst.drum = value.get<bool>();
        } else if (key == "bend") {
            inst.bend = Points(value, place + ".bend", -48, 48);
        } else {
            layerPart[key] = value;
        }
    }
    inst.layer = ReadLayer(layerPart, place, seed);
    // Checked after the whole object is read, so the order of "drum" and "length" doesn't matter.
    if (inst.drum && inst.layer.length <= 0) Error(place + ".length", "a drum needs a length in seconds");
    return inst;
}

} // namespace vx
