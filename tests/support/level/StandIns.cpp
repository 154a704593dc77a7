// The level interfaces' recording stand-ins: registration and what is not inline.

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "tests/support/level/RecordingBoolOptions.h"
#include "tests/support/level/RecordingButtons.h"
#include "tests/support/level/RecordingFailMenu.h"
#include "tests/support/level/RecordingLevelSounds.h"
#include "tests/support/level/RecordingOptionsListeners.h"
#include "tests/support/level/RecordingSceneChanger.h"
#include "tests/support/level/RecordingScroll.h"
#include "tests/support/level/RecordingToggles.h"
#include "tests/support/level/RecordingWinScreen.h"

namespace vx::test {

VX_REGISTER_COMPONENT(RecordingLevelSounds)
VX_REGISTER_COMPONENT(RecordingToggles)
VX_REGISTER_COMPONENT(RecordingButtons)
VX_REGISTER_COMPONENT(RecordingWinScreen)
VX_REGISTER_COMPONENT(RecordingFailMenu)
VX_REGISTER_COMPONENT(RecordingSceneChanger)
VX_REGISTER_COMPONENT(RecordingScroll)
VX_REGISTER_COMPONENT(RecordingBoolOptions)
VX_REGISTER_COMPONENT(RecordingOptionsListeners)

void RecordingLevelSounds::Hear(const char* how, std::string_view clip) {
    // Unscaled time keeps the gaps between requests in real seconds, whatever the game's time
    // scale.
    heard.push_back({GetEngine().GetTime().UnscaledTimeSinceStart(), how, std::string(clip)});
}

void RecordingLevelSounds::PlayMusic(std::string_view clip) {
    calls.push_back("music " + std::string(clip));
    Hear("music", clip);
}

void RecordingLevelSounds::PlayMusic(std::string_view clip, float start) {
    calls.push_back("musicFrom " + std::string(clip) + " " + std::to_string(start));
    // Filed under the same kind as the plain overload and without the start, so Count("music",
    // clip) counts both. Only the text in `calls` tells them apart.
    Hear("music", clip);
}

void RecordingLevelSounds::PlaySound(std::string_view clip, float volumeScale) {
    calls.push_back("sound " + std::string(clip));
    // The text in `calls` leaves the volume out, so a check on volume has to read `played`.
    played.push_back({std::string(clip), volumeScale, GetEngine().GetTime().StepCount()});
    Hear("sound", clip);
}

void RecordingLevelSounds::PlayMenuSoundOverlay(std::string_view clip) {
    calls.push_back("overlay " + std::string(clip));
    overlays.emplace_back(clip);
    Hear("overlay", clip);
}

void RecordingLevelSounds::PlayMenuSound(std::string_view clip) {
    calls.push_back("menu " + std::string(clip));
    menu.emplace_back(clip);
    Hear("menu", clip);
}

void RecordingLevelSounds::SetAudioPaused(bool value) {
    calls.push_back(value ? "paused 1" : "paused 0");
    paused = value;
}

// Both kind and clip must match exactly; the times come in order of request, and the list is empty
// if there were none.
std::vector<double> RecordingLevelSounds::Times(std::string_view how, std::string_view clip) const {
    std::vector<double> out;
    for (const Heard& h : heard)
        if (h.how == how && h.clip == clip) out.push_back(h.at);
    return out;
}

int RecordingLevelSounds::Count(std::string_view how, std::string_view clip) const {
    return static_cast<int>(Times(how, clip).size());
}

std::shared_ptr<const AudioClip> RecordingLevelSounds::Clip(std::string_view name) const {
    if (!clipsByName) return nullptr;
    // An unknown name gets an empty entry here, filled on the next line, so later calls for that
    // name return the same clip.
    auto& clip = clips_[std::string(name)];
    if (!clip) clip = AudioClip::FromSamples(std::string(name), std::vector<float>(64, 0.0f));
    return clip;
}

bool RecordingLevelSounds::Called(std::string_view call) const {
    // Compares whole entries: "musicFrom x" does not find "musicFrom x 0.250000".
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

int RecordingLevelSounds::Count(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.clip == clip; }));
}

int RecordingLevelSounds::OverlayCount(std::string_view clip) const {
    return static_cast<int>(std::count(overlays.begin(), overlays.end(), clip));
}

// The pointer goes into `played`, so a later PlaySound can leave it dangling.
const RecordingLevelSounds::Played* RecordingLevelSounds::First(std::string_view clip) const {
    for (const Played& p : played)
        if (p.clip == clip) return &p;
    return nullptr;
}

std::vector<std::string> RecordingLevelSounds::OneShots() const {
    std::vector<std::string> out;
    for (const Played& p : played)
        out.push_back(p.clip);
    return out;
}

void RecordingButtons::Disable(bool value) {
    disabled = value;
    // Locking keeps the old step, while a repeated unlock moves it on.
    if (!value) unlockedAtStep = GetEngine().GetTime().StepCount();
}

void RecordingWinScreen::Win() {
    ++wins;
    // A second win overwrites the frame; it means nothing while `wins` is 0.
    frame = GetEngine().GetTime().FrameCount();
}

void RecordingFailMenu::OpenFailReset() {
    ++opened;
    frame = GetEngine().GetTime().FrameCount();
}

} // namespace vx::test
