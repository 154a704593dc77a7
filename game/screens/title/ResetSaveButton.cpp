/*
 * Guards the erasing of the save behind a confirmation panel. Start decides once whether there is
 * anything to erase and binds the presses only if so. Clicked and Cancel are a pair: what the
 * first pauses and shows, the second resumes and hides. Erase does not go back through Cancel but
 * leaves by reloading the current scene.
 */
#include "game/screens/title/ResetSaveButton.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/level/interfaces/SceneChanger.h"
#include "game/progress/SaveData.h"
#include "game/screens/buttons/GamePause.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(ResetSaveButton)

void ResetSaveButton::Describe(TypeBuilder<ResetSaveButton>& t) {
    t.Field("erasePanel", &ResetSaveButton::erasePanel).Field("eraseButton", &ResetSaveButton::eraseButton);
    t.Method("Clicked", &ResetSaveButton::Clicked)
        .Method("Cancel", &ResetSaveButton::Cancel)
        .Method("Erase", &ResetSaveButton::Erase);
}

void ResetSaveButton::Start() {
    World& world = Object().GetWorld();
    button = GetComponent<Button>();
    if (SceneObject* o = world.FindWithTag("SoundManager")) soundManager = o->GetComponent<SoundManager>();
    if (SceneObject* o = world.FindWithTag("GameData")) saveData = o->GetComponent<SaveData>();
    const SaveData* save = saveData.Get();
    // A missing save is treated like one without level records. Returning before the listeners are
    // bound leaves the panel's two buttons without an action as well.
    if (!save || save->levels.empty()) {
        if (Button* b = button.Get()) b->SetInteractable(false);
        return;
    }
    if (Button* b = button.Get()) b->onClick.AddListener(*this, [this] { Clicked(); });
    if (Button* b = erasePanel.Get()) b->onClick.AddListener(*this, [this] { Cancel(); });
    if (Button* b = eraseButton.Get()) b->onClick.AddListener(*this, [this] { Erase(); });
}

void ResetSaveButton::Clicked() {
    SoundManager* sounds = soundManager.Get();
    // The music player is paused on its own, apart from the game's pause, and keeps its position
    // for Cancel to resume from.
    if (sounds)
        if (AudioSource* music = sounds->musicPlayer.Get()) music->Pause();
    GamePause::Pause(GetEngine(), sounds);
    if (Button* panel = erasePanel.Get()) panel->Object().SetActive(true);
}

void ResetSaveButton::Cancel() {
    SoundManager* sounds = soundManager.Get();
    if (sounds)
        if (AudioSource* music = sounds->musicPlayer.Get()) music->Resume();
    GamePause::Resume(GetEngine(), sounds);
    if (Button* panel = erasePanel.Get()) panel->Object().SetActive(false);
}

void ResetSaveButton::Erase() {
    if (SaveData* save = saveData.Get()) save->ResetSave();
    // Blocks a second press while the scene change is under way.
    if (Button* b = eraseButton.Get()) b->SetInteractable(false);
    // Changing to the scene already active rebuilds the title, so Start runs again and judges the
    // emptied save.
    GamePause::ChangeScene(Object().GetWorld(), GetEngine().Scenes().ActiveSceneName());
}

} // namespace vx
