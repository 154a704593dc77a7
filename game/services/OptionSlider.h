#pragma once
// One volume slider of the options panel: the music volume ("musicVolume") or
// the sound volume ("soundVolume"). Moving it applies the volume at once as a
// preview; the sound slider also plays a sample at the new volume, and while
// that sample plays further moves of either slider are not previewed. The
// slider's value is stored only when the player confirms.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class SaveData;
class Slider;
class SoundManager;

class OptionSlider : public Component {
    VX_COMPONENT(OptionSlider, Component)
public:
    bool isMusicVolume = false;
    float defaultValue = 0.8f;
    Ref<Slider> slider; // the child slider
    bool playSound = false;
    Ref<SoundManager> soundManager; // tag "SoundManager"
    Ref<SaveData> saveData;         // tag "GameData"

    /// On creation: the references and the preview, unless already set up.
    void Awake() override;
    /// Finds the references and binds the preview; the panel may ask before this
    /// slider's own creation (a fresh save resets the options at start).
    void SetUp();

    const char* OptionName() const { return isMusicVolume ? "musicVolume" : "soundVolume"; }
    /// Bound to the slider's value change: the live preview.
    void SliderSound(float value);
    void ResetSlider();
    void LoadSlider();
    void SaveSlider();

    static void Describe(TypeBuilder<OptionSlider>& t);

private:
    /// Sets the slider without a preview.
    void SetQuietly(float value);
};

} // namespace vx
