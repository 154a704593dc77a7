/*
 * Lets the reverb be changed through plain fields while it runs. A preset merely overwrites those
 * fields; nothing reaches the processor until Process, which compares them with the copy it last
 * configured and reconfigures on a difference. A field written directly is therefore picked up at
 * the next block.
 */
#include "engine/audio/ReverbFilter.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace vx {

VX_REGISTER_COMPONENT(ReverbFilter)

void ReverbFilter::Describe(TypeBuilder<ReverbFilter>& t) {
    t.Field("reverbPreset", &ReverbFilter::reverbPreset);
    t.Field("dryLevel", &ReverbFilter::dryLevel);
    t.Field("room", &ReverbFilter::room);
    t.Field("roomHF", &ReverbFilter::roomHF);
    t.Field("roomLF", &ReverbFilter::roomLF);
    t.Field("decayTime", &ReverbFilter::decayTime);
    t.Field("decayHFRatio", &ReverbFilter::decayHFRatio);
    t.Field("reflectionsLevel", &ReverbFilter::reflectionsLevel);
    t.Field("reflectionsDelay", &ReverbFilter::reflectionsDelay);
    t.Field("reverbLevel", &ReverbFilter::reverbLevel);
    t.Field("reverbDelay", &ReverbFilter::reverbDelay);
    t.Field("hfReference", &ReverbFilter::hfReference);
    t.Field("lfReference", &ReverbFilter::lfReference);
    t.Field("diffusion", &ReverbFilter::diffusion);
    t.Field("density", &ReverbFilter::density);
    t.Method("SetPreset", &ReverbFilter::SetPreset);
}

void ReverbFilter::Awake() {
    if (reverbPreset != "user") SetPreset(reverbPreset);
}

void ReverbFilter::SetPreset(std::string name) {
    // Starts from the current values because "user" succeeds without filling anything in; Apply
    // then writes the same values back instead of defaults.
    ReverbSettings s = Settings();
    if (!FindReverbPreset(name, s)) {
        GetEngine().Log().Report("ReverbFilter on \"" + Object().PathName() +
                                 "\": reverbPreset: unknown preset \"" + name +
                                 "\"; the values stay as they were");
        return;
    }
    reverbPreset = std::move(name);
    Apply(s);
}

ReverbSettings ReverbFilter::Settings() const {
    // Filled by position, so the order must match the declaration in ReverbSettings. Every member
    // is a float, and a swapped pair would still compile.
    return {
        dryLevel,         room,        roomHF,      roomLF,      decayTime,   decayHFRatio, reflectionsLevel,
        reflectionsDelay, reverbLevel, reverbDelay, hfReference, lfReference, diffusion,    density};
}

void ReverbFilter::Apply(const ReverbSettings& s) {
    dryLevel = s.dryLevel, room = s.room, roomHF = s.roomHF, roomLF = s.roomLF;
    decayTime = s.decayTime, decayHFRatio = s.decayHFRatio;
    reflectionsLevel = s.reflectionsLevel, reflectionsDelay = s.reflectionsDelay;
    reverbLevel = s.reverbLevel, reverbDelay = s.reverbDelay;
    hfReference = s.hfReference, lfReference = s.lfReference;
    diffusion = s.diffusion, density = s.density;
}

void ReverbFilter::Process(float* stereo, int frames) {
    ReverbSettings now = Settings();
    // Comparing bytes works because the struct holds nothing but floats and so has no padding. The
    // flag forces the first Configure, when configured_ does not yet describe a real call.
    if (!configuredOnce_ || std::memcmp(&now, &configured_, sizeof now) != 0) {
        processor_.Configure(now);
        configured_ = now;
        configuredOnce_ = true;
    }
    processor_.Process(stereo, frames);
}

} // namespace vx
