#pragma once
// The rim button of the in-level menu that opens the options panel over it.

#include "engine/assets/Reflect.h"
#include "game/ui/menu/GearButton.h"

namespace vx {

class OptionsCanvas;
class SoundManager;

class TestOptionsButton : public GearButton {
    VX_COMPONENT(TestOptionsButton, GearButton)
public:
    Ref<OptionsCanvas> optionsCanvas; // tag "OptionsCanvas", found before the first frame
    Ref<SoundManager> soundManager;   // tag "SoundManager", found before the first frame

    /// Before the first frame: the base's binding, then the two persistent objects.
    void Start() override;
    /// The menu-open sound, then the options panel opens.
    void Rotated() override;
};

} // namespace vx
