/*
 * Ties a child slider to one volume option. Player moves go through SliderSound to the sound
 * manager, while Reset and Load move the slider through SetQuietly, which mutes that path. SetUp
 * runs on first need, from Awake or from an earlier call by the panel.
 */
#include "game/services/OptionSlider.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(OptionSlider)

void OptionSlider::Describe(TypeBuilder<OptionSlider>& t) {
    t.Field("isMusicVolume", &OptionSlider::isMusicVolume);
    t.Field("defaultValue", &OptionSlider::defaultValue);
}

void OptionSlider::Awake() {
    if (!slider) SetUp();
}

void OptionSlider::SetUp() {
    World& world = GetEngine().GetWorld();
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    slider = Object().GetComponentInChildren<Slider>(true);
    if (Slider* s = slider.Get()) s->onValueChanged.AddListener(*this, [this](float v) { SliderSound(v); });
    playSound = true;
}

void OptionSlider::SliderSound(float value) {
    SoundManager* sounds = soundManager.Get();
    // A move dropped here is not lost for saving, since SaveSlider reads the slider itself.
    if (!playSound || !sounds || sounds->MenuSoundPlaying()) return;
    if (isMusicVolume) {
        sounds->SetMusicVolume(value);
    } else {
        sounds->SetSoundVolume(value);
        // Played after the volume is set, so the sample is heard at the new level.
        sounds->PlayMenuSound(sounds->menuToggle);
    }
}

void OptionSlider::SetQuietly(float value) {
    // Must come before playSound is cleared, because SetUp ends by setting it to true.
    if (!slider) SetUp();
    playSound = false;
    if (Slider* s = slider.Get()) s->SetValue(value);
    playSound = true;
}

void OptionSlider::ResetSlider() {
    SetQuietly(defaultValue);
}

void OptionSlider::LoadSlider() {
    if (!slider) SetUp();
    if (const SaveData* data = saveData.Get()) SetQuietly(data->GetFloatOption(OptionName()));
}

void OptionSlider::SaveSlider() {
    if (!slider) SetUp();
    SaveData* data = saveData.Get();
    const Slider* s = slider.Get();
    if (data && s) data->SetOption(OptionName(), s->Value(), false);
}

} // namespace vx
