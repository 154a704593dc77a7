/*
 * Changes to the named scene through the SceneChanger on the object tagged "TransitionCanvas"; an
 * empty name, a missing overlay or one without that component leaves the current scene as it is.
 */
#include "game/story/cutscenes/CutsceneExit.h"

#include "engine/core/World.h"
#include "game/level/interfaces/SceneChanger.h"

namespace vx {

VX_REGISTER_COMPONENT(CutsceneExit)

void CutsceneExit::Describe(TypeBuilder<CutsceneExit>& t) {
    t.Field("sceneName", &CutsceneExit::sceneName);
    t.Method("ExitScene", &CutsceneExit::ExitScene);
}

void CutsceneExit::ExitScene() {
    if (sceneName.empty()) return;
    SceneObject* overlay = Object().GetWorld().FindWithTag("TransitionCanvas");
    if (SceneChanger* changer = overlay ? overlay->GetComponent<SceneChanger>() : nullptr)
        changer->SceneTransition(sceneName);
}

} // namespace vx
