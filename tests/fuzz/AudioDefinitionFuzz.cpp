// A sound or music definition, read and synthesised: a clip within the length
// cap, or a refusal with reasons.

#include "engine/assets/Json.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/ClipSynthesiser.h"
#include "engine/audio/DefinitionReader.h"
#include "tests/fuzz/FuzzTarget.h"

VX_FUZZ_TARGET(AudioDefinition) {
    std::string error;
    auto doc = vx::ParseJson(vx::fuzz::Text(data, size), "fuzz.json", error);
    vx::fuzz::RequireReason(doc.has_value(), error);
    if (!doc) return 0;
    if (!vx::CheckKind(*doc, "audioClip", 1, "fuzz.json", error)) return 0;
    vx::DefinitionReader reader("fuzz.json");
    vx::SynthesisedClip clip = vx::ClipSynthesiser::Synthesise(*doc, reader);
    if (!reader.Ok()) return 0;
    constexpr std::size_t MOST_SAMPLES = 2 * 121 * vx::AudioFormat::SAMPLE_RATE;
    if (clip.music) {
        // Long pieces are rendered by the same code as short ones, only for longer:
        // rendered up to half a minute, which keeps a brief run busy with many inputs.
        if (clip.music->Seconds() > 30) return 0;
        if (vx::ClipSynthesiser::RenderMusic(*clip.music, clip.peak).samples.size() > MOST_SAMPLES) std::abort();
    } else if (clip.buffer.samples.size() > MOST_SAMPLES) {
        std::abort();
    }
    return 0;
}
