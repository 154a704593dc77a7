#pragma once
// The level's sound manager in tests: records what is asked of it. `calls`
// holds every request as text ("music musMenu", "musicFrom musTestPrimary
// 1.500000", "sound x", "overlay x", "paused 1", "stopMusic", ...); `played`
// the one-shot sounds with volume and simulation step; `overlays` the menu
// overlays; `menu` the menu sounds of panels and dialogue boxes; `heard` every
// music, one-shot, overlay and menu request with the real time it came at.
// With `clipsByName` every clip name answers with a short silent clip, so that
// blueprints play their own sources.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/story/panels/MenuSounds.h"

namespace vx::test {

class RecordingLevelSounds : public Component, public LevelSounds, public MenuSounds {
    VX_COMPONENT(RecordingLevelSounds, Component)
public:
    struct Played {
        std::string clip;
        float volumeScale;
        std::uint64_t step;
    };
    std::vector<std::string> calls;
    std::vector<Played> played;
    std::vector<std::string> overlays;
    std::vector<std::string> menu;
    struct Heard {
        double at;       // real seconds since start
        std::string how; // "menu", "overlay", "music", "sound"
        std::string clip;
    };
    std::vector<Heard> heard;
    bool paused = false;
    float musicTime = 0;
    bool menuLooping = false;
    bool clipsByName = false;

    void PlayMusic(std::string_view clip) override;
    void PlayMusic(std::string_view clip, float start) override;
    float MusicTime() const override { return musicTime; }
    void SetMusicTime(float t) override { musicTime = t; }
    void StopMusic() override { calls.push_back("stopMusic"); }
    void PlaySound(std::string_view clip, float volumeScale) override;
    void PlayMenuSoundOverlay(std::string_view clip) override;
    bool MenuSoundLooping() const override { return menuLooping; }
    void StopMenuSound() override { calls.push_back("stopMenuSound"); }
    float SoundVolume() const override { return 1; }
    void SetSoundVolume(float) override { calls.push_back("soundVolume"); }
    void SetAudioPaused(bool value) override;
    void PlayMenuSound(std::string_view clip) override;
    std::shared_ptr<const AudioClip> Clip(std::string_view name) const override;

    /// Whether that call (as text) was made.
    bool Called(std::string_view call) const;
    /// One-shots of the clip.
    int Count(std::string_view clip) const;
    int OverlayCount(std::string_view clip) const;
    /// The real times of every request of that kind ("menu", "overlay", "music", "sound") and clip.
    std::vector<double> Times(std::string_view how, std::string_view clip) const;
    int Count(std::string_view how, std::string_view clip) const;
    /// The first one-shot of the clip, or nullptr.
    const Played* First(std::string_view clip) const;
    /// The one-shots' clip names, in order.
    std::vector<std::string> OneShots() const;

private:
    void Hear(const char* how, std::string_view clip);

    mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace vx::test
