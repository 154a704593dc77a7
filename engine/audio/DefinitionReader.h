#pragma once
// Reads the parts of a sound definition file (content/audio/*.json) and
// collects every problem with the file, the place inside it and the reason, so
// that a faulty definition is reported in full instead of crashing or playing
// something half-read.

#include <string>
#include <vector>

#include "engine/audio/SynthLayer.h"
#include "engine/core/TypeInfo.h"

namespace vx {

/// A voice of a piece of music: the layer every note starts from.
struct SynthInstrument {
    std::string name;
    SynthLayer layer;
    bool drum = false; // plays its own pitch for `length` seconds, whatever the note
    Breakpoints bend;  // tonal instruments: pitch change in semitones over the note
};

class DefinitionReader {
public:
    explicit DefinitionReader(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    bool Ok() const { return errors_.empty(); }
    void Error(const std::string& place, const std::string& reason);

    /// A layer of a sound effect; `seed` is its default noise seed.
    SynthLayer ReadLayer(const Json& j, const std::string& place, std::uint32_t seed);
    SynthInstrument ReadInstrument(const Json& j, const std::string& place, std::uint32_t seed);

    float Number(const Json& parent, const char* key, const std::string& place, float fallback, float min,
                 float max);
    Breakpoints Points(const Json& j, const std::string& place, float min, float max);

private:
    void ReadLayerKey(SynthLayer& layer, const std::string& key, const Json& value, const std::string& place);
    void ReadFilter(SynthLayer& layer, const Json& value, const std::string& place);
    float Value(const Json& j, const std::string& place, float min, float max);
    std::vector<float> Numbers(const Json& j, const std::string& place, std::size_t count);

    std::string file_;
    std::vector<std::string> errors_;
};

} // namespace vx
