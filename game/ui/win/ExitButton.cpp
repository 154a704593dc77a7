/*
 * Settles once, in Start, whether the exit button stays, and passes its click on to the Level
 * found among its parents.
 */
#include "game/ui/win/ExitButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/level/controller/Level.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"
#include "game/story/panels/MenuSounds.h"

namespace vx {

VX_REGISTER_COMPONENT(ExitButton)

void ExitButton::Describe(TypeBuilder<ExitButton>& t) {
    t.Method("Clicked", &ExitButton::Clicked);
}

void ExitButton::Start() {
    button = GetComponent<Button>();
    World& world = Object().GetWorld();
    SceneObject* gameData = FindLasting(world, Lasting::GAME_DATA);
    const SaveData* save = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    // Missing save data or a missing Button counts like unfinished training: the object is
    // removed, so no button without a working click is left on the screen.
    if (save && save->CheckFlag(TRAINING_FLAG) && button) {
        button->onClick.AddListener(*this, [this] { Clicked(); });
        return;
    }
    // Hidden at once, so it is never drawn: the removal waits for the end of the frame.
    Object().SetActive(false);
    world.Remove(&Object());
}

void ExitButton::Clicked() {
    if (MenuSounds* sounds = FindMenuSounds(FindLasting(Object().GetWorld(), Lasting::SOUND_MANAGER)))
        sounds->PlayMenuSound("menuCancel");
    // Without a Level above, the click does no more than play its sound.
    if (Level* level = Object().GetComponentInParent<Level>(true)) level->TestExit();
}

} // namespace vx
