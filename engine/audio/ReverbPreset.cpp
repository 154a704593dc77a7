#include "engine/audio/ReverbPreset.h"

namespace vx {

namespace {
struct NamedPreset {
    const char* name;
    ReverbSettings settings;
};

// Small rooms have short, dense tails; tiled rooms (the bathroom) add strong early
// reflections and a bright, ringing tail; under water everything above the low
// end is swallowed.
constexpr NamedPreset PRESETS[] = {
    {"off", {0, -10000, -10000, 0, 1.0f, 1.0f, -10000, 0.002f, -10000, 0.002f, 5000, 250, 0, 0}},
    {"generic", {0, -1000, -100, 0, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 5000, 250, 100, 100}},
    {"room", {0, -1000, -454, 0, 0.4f, 0.83f, -1646, 0.002f, 53, 0.003f, 5000, 250, 100, 100}},
    {"bathroom", {0, -1000, -1200, 0, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 5000, 250, 100, 60}},
    {"hallway", {0, -1000, -300, 0, 1.49f, 0.59f, -2419, 0.007f, -1, 0.011f, 5000, 250, 100, 100}},
    {"cave", {0, -1000, 0, 0, 2.91f, 1.3f, -602, 0.015f, -302, 0.022f, 5000, 250, 100, 100}},
    {"hangar", {0, -1000, -1000, 0, 10.05f, 0.23f, -602, 0.02f, 198, 0.03f, 5000, 250, 100, 100}},
    {"underwater", {0, -1000, -4000, 0, 1.49f, 0.1f, -449, 0.007f, 1700, 0.011f, 5000, 250, 100, 100}},
};
} // namespace

bool FindReverbPreset(std::string_view name, ReverbSettings& settings) {
    if (name == "user") return true;
    for (const NamedPreset& p : PRESETS)
        if (name == p.name) {
            settings = p.settings;
            return true;
        }
    return false;
}

} // namespace vx
