#pragma once
// Opens the options panel (the lasting one, tagged "OptionsCanvas"), which
// pauses the game while it is open.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class OptionsCanvas;
class SoundManager;

class OptionsButton : public Component {
    VX_COMPONENT(OptionsButton, Component)
public:
    Ref<OptionsCanvas> optionsCanvas;
    Ref<SoundManager> soundManager;

    /// Before the first frame: finds the panel and the sound manager and binds Clicked.
    void Start() override;
    /// Plays "menuOpen" and opens the panel.
    void Clicked();

    static void Describe(TypeBuilder<OptionsButton>& t);
};

} // namespace vx
