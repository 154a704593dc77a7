#pragma once
// A room reverb on what the listener hears. Choosing a preset ("bathroom",
// "room", "hallway", "cave", "underwater", …) sets every value below; choosing
// "user" keeps the values as they are, so a preset can be the starting point
// for changes of one's own (the underwater music starts from the bathroom and
// lowers the dry level and the low-frequency room level). Levels in millibels.

#include <string>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/ReverbPreset.h"
#include "engine/audio/ReverbProcessor.h"

namespace vx {

class ReverbFilter : public AudioFilter {
    VX_COMPONENT(ReverbFilter, AudioFilter)
public:
    std::string reverbPreset = "generic";
    float dryLevel = 0, room = -1000, roomHF = -100, roomLF = 0;
    float decayTime = 1.49f, decayHFRatio = 0.83f;
    float reflectionsLevel = -2602, reflectionsDelay = 0.007f;
    float reverbLevel = 200, reverbDelay = 0.011f;
    float hfReference = 5000, lfReference = 250;
    float diffusion = 100, density = 100;

    /// Applies a preset by name; an unknown name is reported and changes nothing.
    void SetPreset(std::string name);
    ReverbSettings Settings() const;

    /// Applies the preset named in the scene, unless it is "user".
    void Awake() override;
    void Process(float* stereo, int frames) override;
    void ClearState() override { processor_.Clear(); }

    static void Describe(TypeBuilder<ReverbFilter>& t);

private:
    void Apply(const ReverbSettings& s);

    ReverbProcessor processor_;
    ReverbSettings configured_;
    bool configuredOnce_ = false;
};

} // namespace vx
