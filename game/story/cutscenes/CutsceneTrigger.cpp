/*
 * Fires an authored event once, after a delay, if the save's flags allow it. Start makes that
 * check a single time, so a flag that changes during the delay no longer stops the scheduled call.
 */
#include "game/story/cutscenes/CutsceneTrigger.h"

#include "engine/core/World.h"
#include "game/progress/SaveData.h"
#include "game/progress/StoryFlags.h"

namespace vx {

VX_REGISTER_COMPONENT(CutsceneTrigger)

void CutsceneTrigger::Describe(TypeBuilder<CutsceneTrigger>& t) {
    t.Field("function", &CutsceneTrigger::function)
        .Field("functionDelay", &CutsceneTrigger::functionDelay)
        .Field("requiredFlag", &CutsceneTrigger::requiredFlag)
        .Field("saveFlag", &CutsceneTrigger::saveFlag)
        .Field("cancelFlag", &CutsceneTrigger::cancelFlag);
    t.Method("CallFunction", &CutsceneTrigger::CallFunction);
}

bool CutsceneTrigger::FlagsAllow() const {
    return StoryFlagsAllow(saveData.Get(), requiredFlag, saveFlag, cancelFlag);
}

void CutsceneTrigger::Start() {
    World& world = Object().GetWorld();
    SceneObject* gameData = world.FindWithTag("GameData");
    saveData = gameData ? gameData->GetComponent<SaveData>() : nullptr;
    if (!FlagsAllow()) {
        Object().SetActive(false);
        world.Remove(&Object()); // its pending call goes with it
        return;
    }
    Invoke("CallFunction", functionDelay);
}

// The event goes first, so its operations run before this trigger records saveFlag; the object is
// removed last, once nothing more is needed from it.
void CutsceneTrigger::CallFunction() {
    function.Invoke();
    if (SaveData* save = saveData.Get(); save && !saveFlag.empty()) save->AddFlag(saveFlag);
    Object().GetWorld().Remove(&Object());
}

} // namespace vx
