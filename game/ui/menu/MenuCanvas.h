#pragma once
// The in-level menu: an overlay canvas over the level that freezes it (the
// level loses focus) and shows the gear with the reset, exit-test and options
// buttons, and a cancel button that rolls the gear out and gives the level its
// focus back. The toolbar's menu button opens it with Open. When a test can no
// longer be won, the level opens it in its fail form instead (OpenFailReset):
// no gear and no cancel, only the fail-reset prompt, which is left through the
// fail-reset button's restart.
//
// States: hidden (object inactive) -> open (gear entering, level out of focus)
// -> closing (gear leaving) -> hidden; or hidden -> fail-reset prompt.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "game/level/interfaces/FailResetMenu.h"

namespace vx {

class Gear;
class Level;
class SaveData;
class SoundManager;

class MenuCanvas : public Component, public FailResetMenu {
    VX_COMPONENT(MenuCanvas, Component)
public:
    static constexpr const char* BASIC_TRAINING_FLAG = "BasicTrainingDone";

    // Scene values.
    Ref<SceneObject> failResetButton;           // shown by the fail form; unset: the FailResetButton below
    Ref<SceneObject> failResetForm;             // the prompt that holds it (may be the button itself)
    std::vector<Ref<SceneObject>> gearMenuOnly; // hidden in the fail form: the cancel button, the title
    bool openOnStart = false;                   // a showcase scene: opens itself before the first frame

    // Set on creation.
    Ref<SaveData> saveData;         // tag "GameData"
    Ref<Level> level;               // above it
    Ref<Gear> gear;                 // below it, holding the rim buttons
    Ref<SoundManager> soundManager; // tag "SoundManager"

    /// On creation: hides itself (unless openOnStart) and finds the save data,
    /// the level, the gear and the sound manager.
    void Awake() override;
    /// The first time it is shown: greys the exit-test button until basic
    /// training is done; with openOnStart, opens.
    void Start() override;

    /// Takes the level's focus and shows the overlay.
    void InitOpen();
    /// The gear menu: InitOpen, then the gear rolls in.
    void Open();
    /// The fail form: InitOpen, the gear hidden, the fail-reset prompt shown, its sound.
    void OpenFailReset() override;
    /// Gives the level its focus back and hides the overlay.
    void Close();

    static void Describe(TypeBuilder<MenuCanvas>& t);
};

} // namespace vx
