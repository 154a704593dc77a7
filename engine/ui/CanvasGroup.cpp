/*
 * Combines the canvas groups that apply to an object by walking from it up through its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/core/SceneObject.h"

namespace vx {

VX_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::Combined CanvasGroup::For(const SceneObject& object) {
    Combined result;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            result.alpha *= g->alpha;
            result.interactable = result.interactable && g->interactable;
            result.blocksRaycasts = result.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the object's last group, so all its enabled groups count even if one
        // ignores parents. Alpha 0.5 here and 0.5 on the parent give 0.25, or 0.5 if the walk
        // stops here.
        if (stop) break;
    }
    return result;
}

} // namespace vx
