#pragma once
// The settings of the reverb and its named presets. Levels are in millibels
// (hundredths of a decibel; 0 is full level, -10000 silence), times in seconds,
// diffusion and density in percent. "user" is not a preset of its own: choosing
// it keeps the values in place as the starting point for changes.

#include <string_view>

namespace vx {

struct ReverbSettings {
    float dryLevel = 0;             // the unprocessed sound
    float room = -1000;             // the whole reverberated part
    float roomHF = -100;            // …at high frequencies (above hfReference)
    float roomLF = 0;               // …at low frequencies (below lfReference)
    float decayTime = 1.49f;        // seconds for the tail to fall by 60 dB
    float decayHFRatio = 0.83f;     // how much faster high frequencies die away
    float reflectionsLevel = -2602; // the first echoes off the walls, relative to room
    float reflectionsDelay = 0.007f;
    float reverbLevel = 200;    // the tail, relative to room
    float reverbDelay = 0.011f; // after the first reflections
    float hfReference = 5000;   // Hz
    float lfReference = 250;    // Hz
    float diffusion = 100;
    float density = 100;
};

/// Fills `settings` with the preset of that name; false (settings untouched) for
/// an unknown name. "user" succeeds and changes nothing.
bool FindReverbPreset(std::string_view name, ReverbSettings& settings);

} // namespace vx
