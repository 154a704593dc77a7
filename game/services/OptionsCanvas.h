#pragma once
// The options panel, on the persistent object tagged "OptionsCanvas": sliders
// for the music and sound volumes and toggles for the on/off options. The
// values live as option records in the save data; the panel shows them when it
// opens, stores them with one write of the save file when the player confirms,
// and then calls back every component that follows an option (the current
// scene's first, then the persistent ones, such as the sound manager).
//
// Opening pauses the game; closing resumes it only if it ran when the panel
// opened. Between uses the backdrop and the layout are hidden but the panel's
// object stays active.

#include <functional>
#include <vector>

#include "engine/assets/Reflect.h"
#include "game/level/interfaces/OptionsListeners.h"
#include "game/story/panels/FramedMenu.h"

namespace vx {

class Button;
class Image;
class OptionSlider;
class OptionToggle;
class SaveData;
class SoundManager;
class TransitionCanvas;

class OptionsCanvas : public FramedMenu, public OptionsListeners {
    VX_COMPONENT(OptionsCanvas, FramedMenu)
public:
    static constexpr float SAVE_SECONDS = 0.3f;

    /// The class flag "created": set by the first options panel of the run.
    static bool& Created(Engine& engine);

    Ref<Image> panel;                       // full-screen backdrop while open
    Ref<SceneObject> optionsMenuBgLayout;   // the panel's layout while open
    std::vector<Ref<SceneObject>> contents; // shown and hidden by ActivateContents
    Ref<Button> confirmButton, cancelButton;
    std::vector<Ref<OptionSlider>> sliders;       // every slider below the background, inactive ones too
    std::vector<Ref<OptionToggle>> toggles;       // every toggle below the background, inactive ones too
    Ref<SoundManager> soundManager;               // tag "SoundManager"
    Ref<SaveData> saveData;                       // tag "GameData"
    Ref<TransitionCanvas> transitionCanvas;       // tag "TransitionCanvas"
    std::vector<std::function<void()>> listeners; // this scene's, cleared at each load
    std::vector<std::function<void()>> persistentListeners; // for the whole run
    float timeScale = 0;                                    // the time scale when the panel opened

    /// On creation: a later copy removes its object; the first stays across
    /// scene loads and sets up its references.
    void Awake() override;
    /// Before the first frame: binds confirm and cancel.
    void Start() override;

    // FramedMenu, in its slot order.
    void OpenMenu() override;
    /// Does nothing (the base's hook is empty too).
    void OnOpened() override {}
    void CloseMenu() override;
    /// Hides the backdrop and the layout and resumes a game that ran when the
    /// panel opened; the object stays active.
    void OnClosed() override;
    void ActivateContents(bool active) override;

    /// Confirm: store every control, write once, call the listeners, close.
    void SaveChanges();
    /// Cancel: undo the volume previews and close; nothing is stored.
    void CancelChanges();
    /// Every control at its default; with `saveChanges`, confirmed as SaveChanges does.
    void ResetToDefault(bool saveChanges);

    /// Adds a callback of the current scene; a plain function already listed is not added again.
    void AddListener(std::function<void()> callback) override;
    void AddPersistentListener(std::function<void()> callback);
    void ClearListeners();
    void CallListeners();

    static void Describe(TypeBuilder<OptionsCanvas>& t);

private:
    /// Lists, controls and persistent objects; done once, whoever asks first.
    void SetUp();
    void SetGameRunning(bool running);

    bool setUp_ = false;
};

} // namespace vx
