/*
 * Gives the toolbar's buttons their link to the level and its parts, and sizes them. Awake must
 * run before the lookups or Resize are of use, since they go through the references it stores. The
 * lookups yield nullptr when the level or the part is absent, so callers test the result.
 */
#include "game/ui/toolbar/ToolbarButton.h"

#include "engine/ui/RectTransform.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(ToolbarButton)

void ToolbarButton::Describe(TypeBuilder<ToolbarButton>& t) {
    t.Field("horizontalEnds", &ToolbarButton::horizontalEnds)
        .Field("verticalEnds", &ToolbarButton::verticalEnds);
}

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& o : objects)
        if (SceneObject* object = o.Get()) object->SetActive(shown);
}

void ToolbarButton::Awake() {
    level = Object().GetComponentInParent<Level>(true);
    rect = GetComponent<RectTransform>();
}

SoundManager* ToolbarButton::Sounds() const {
    const Level* l = level.Get();
    SceneObject* o = l ? l->soundManager.Get() : nullptr;
    return o ? o->GetComponent<SoundManager>() : nullptr;
}

Generator* ToolbarButton::LevelGenerator() const {
    const Level* l = level.Get();
    return l ? l->generator.Get() : nullptr;
}

// Takes a pointer to a Level member, so one null-checked lookup serves different fields, as in
// LevelObject(&Level::pauseIcon).
SceneObject* ToolbarButton::LevelObject(Ref<SceneObject> Level::*field) const {
    const Level* l = level.Get();
    return l ? (l->*field).Get() : nullptr;
}

void ToolbarButton::Resize(float height, float width) {
    RectTransform* r = rect.Get();
    if (!r) return;
    // Axis 1 is the height and axis 0 the width. A height of 90 with a width of 60 shows the
    // vertical ends and hides the horizontal ones.
    r->SetSizeWithCurrentAnchors(1, height);
    r->SetSizeWithCurrentAnchors(0, width);
    ShowAll(horizontalEnds, height < width);
    ShowAll(verticalEnds, height > width);
}

} // namespace vx
