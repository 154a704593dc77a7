#pragma once
// The title's erase-progress button. Pressing it pauses the game and the music
// and shows a full-screen confirmation panel: a press on the panel itself
// cancels (the music goes on from where it stopped); its erase button empties
// the save, puts the options back to their defaults and reloads the scene.
// A player who has never entered a test has nothing to erase: the button is
// shown but cannot be pressed.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;
class SaveData;
class SoundManager;

class ResetSaveButton : public Component {
    VX_COMPONENT(ResetSaveButton, Component)
public:
    Ref<Button> erasePanel;  // full screen; a press on it cancels
    Ref<Button> eraseButton; // on the panel: confirms
    Ref<Button> button;
    Ref<SoundManager> soundManager;
    Ref<SaveData> saveData;

    /// Before the first frame: not interactable without a level record, else binds the three presses.
    void Start() override;
    /// Pauses the music and the game and shows the panel.
    void Clicked();
    /// Resumes the music and the game and hides the panel.
    void Cancel();
    /// Empties the save and reloads the active scene.
    void Erase();

    static void Describe(TypeBuilder<ResetSaveButton>& t);
};

} // namespace vx
