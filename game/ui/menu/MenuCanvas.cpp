/*
 * Switches a level between play and its menu by pairing the object's active state with the level's
 * focus. Both ways of opening go through InitOpen, and Close undoes the two changes it makes. The
 * references found in Awake are checked where they are used, so a missing level, gear or sound
 * manager skips its own step and leaves the others working.
 */
#include "game/ui/menu/MenuCanvas.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/controller/Level.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"
#include "game/ui/menu/ExitTestButton.h"
#include "game/ui/menu/FailResetButton.h"
#include "game/ui/menu/Gear.h"

namespace vx {

VX_REGISTER_COMPONENT(MenuCanvas)

void MenuCanvas::Describe(TypeBuilder<MenuCanvas>& t) {
    t.Field("failResetButton", &MenuCanvas::failResetButton)
        .Field("failResetForm", &MenuCanvas::failResetForm)
        .Field("gearMenuOnly", &MenuCanvas::gearMenuOnly)
        .Field("openOnStart", &MenuCanvas::openOnStart);
    t.Method("Open", &MenuCanvas::Open)
        .Method("InitOpen", &MenuCanvas::InitOpen)
        .Method("OpenFailReset", &MenuCanvas::OpenFailReset)
        .Method("Close", &MenuCanvas::Close);
}

void MenuCanvas::Awake() {
    // The rest of Awake still runs after this, so the references are in place when the menu is
    // first opened.
    if (!openOnStart) Object().SetActive(false);
    World& world = Object().GetWorld();
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    soundManager = FindLasting<SoundManager>(world, Lasting::SOUND_MANAGER);
    level = Object().GetComponentInParent<Level>(true);
    gear = Object().GetComponentInChildren<Gear>(true);
    if (!failResetButton)
        if (FailResetButton* b = Object().GetComponentInChildren<FailResetButton>(true)) failResetButton = &b->Object();
}

void MenuCanvas::Start() {
    const SaveData* data = saveData.Get();
    const Gear* g = gear.Get();
    // The button is disabled here but never enabled: with the flag set, or with no save data or
    // gear, it keeps the state the scene gave it.
    if (data && g && !data->CheckFlag(BASIC_TRAINING_FLAG))
        if (const ExitTestButton* exit = g->Object().GetComponentInChildren<ExitTestButton>(true))
            if (Button* b = exit->GetComponent<Button>()) b->SetInteractable(false);
    if (openOnStart) Open();
}

void MenuCanvas::InitOpen() {
    if (Level* l = level.Get()) l->LoseFocus();
    Object().SetActive(true);
}

void MenuCanvas::Open() {
    InitOpen();
    if (Gear* g = gear.Get()) g->StartRoutine("Enter", g->Enter());
}

void MenuCanvas::OpenFailReset() {
    InitOpen();
    if (Gear* g = gear.Get()) g->Object().SetActive(false);
    for (const Ref<SceneObject>& o : gearMenuOnly)
        if (SceneObject* shown = o.Get()) shown->SetActive(false);
    if (SceneObject* form = failResetForm.Get()) form->SetActive(true);
    if (SceneObject* button = failResetButton.Get()) button->SetActive(true);
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound(sounds->testFailReset);
}

void MenuCanvas::Close() {
    if (Level* l = level.Get()) {
        // Each group becomes interactable whatever its state was before the menu opened, since
        // nothing here records that state.
        for (const Ref<CanvasGroup>& group : l->canvasGroups)
            if (CanvasGroup* cg = group.Get()) cg->SetInteractable(true);
        l->RegainFocus();
    }
    Object().SetActive(false);
}

} // namespace vx
