#pragma once
// Fades and locks a whole part of the UI: the alpha multiplies every graphic
// below, a non-interactable group makes every control below non-interactable,
// and a group that does not block raycasts lets pointers pass through every
// graphic below to whatever lies underneath. Nested groups combine (alphas
// multiply, the flags must all be on) up to a group that ignores its parents.

#include "engine/core/Component.h"

namespace vx {

template <class T> class TypeBuilder;
class SceneObject;

class CanvasGroup : public Component {
    VX_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    /// What the groups at and above `object` allow together.
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined For(const SceneObject& object);

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

} // namespace vx
