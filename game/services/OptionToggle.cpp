/*
 * Ties a child toggle to one named on/off option. Switching it only plays a sound; the option
 * itself is written by SaveToggle. Whichever comes first, Awake or a call from the panel, runs
 * SetUp, and the toggle reference then keeps the listener from being bound twice.
 */
#include "game/services/OptionToggle.h"

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(OptionToggle)

void OptionToggle::Describe(TypeBuilder<OptionToggle>& t) {
    t.Field("optionName", &OptionToggle::optionName);
    t.Field("defaultValue", &OptionToggle::defaultValue);
}

void OptionToggle::Awake() {
    if (!toggle) SetUp();
}

void OptionToggle::SetUp() {
    World& world = GetEngine().GetWorld();
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    toggle = Object().GetComponentInChildren<Toggle>(true);
    if (Toggle* t = toggle.Get()) t->onValueChanged.AddListener(*this, [this](bool on) { ToggleSound(on); });
    playSound = true;
}

// The new state is ignored, so on and off sound the same.
void OptionToggle::ToggleSound(bool) {
    SoundManager* sounds = soundManager.Get();
    if (playSound && sounds) sounds->PlayMenuSound(sounds->menuToggle);
}

void OptionToggle::SetQuietly(bool on) {
    if (!toggle) SetUp();
    // Setting the toggle can call ToggleSound, so the flag is down just for that call.
    playSound = false;
    if (Toggle* t = toggle.Get()) t->SetIsOn(on);
    playSound = true;
}

void OptionToggle::ResetToggle() {
    SetQuietly(defaultValue);
}

void OptionToggle::LoadToggle() {
    // SetUp also finds saveData; without it a load before Awake would do nothing.
    if (!toggle) SetUp();
    if (const SaveData* data = saveData.Get()) SetQuietly(data->GetBoolOption(optionName));
}

void OptionToggle::SaveToggle() {
    if (!toggle) SetUp();
    SaveData* data = saveData.Get();
    const Toggle* t = toggle.Get();
    if (data && t) data->SetOption(optionName, t->IsOn(), false);
}

} // namespace vx
