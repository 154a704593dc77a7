#pragma once
// One on/off option of the options panel, stored under `optionName` when the
// player confirms. Switching it plays a click.

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class SaveData;
class SoundManager;
class Toggle;

class OptionToggle : public Component {
    VX_COMPONENT(OptionToggle, Component)
public:
    std::string optionName;
    bool defaultValue = false;
    Ref<Toggle> toggle; // the child toggle
    bool playSound = false;
    Ref<SoundManager> soundManager; // tag "SoundManager"
    Ref<SaveData> saveData;         // tag "GameData"

    /// On creation: the references and the click, unless already set up.
    void Awake() override;
    /// Finds the references and binds the click; the panel may ask first.
    void SetUp();

    /// Bound to the toggle's value change.
    void ToggleSound(bool value);
    void ResetToggle();
    void LoadToggle();
    void SaveToggle();

    static void Describe(TypeBuilder<OptionToggle>& t);

private:
    void SetQuietly(bool on);
};

} // namespace vx
