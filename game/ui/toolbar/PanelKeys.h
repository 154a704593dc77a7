#pragma once
// The desktop's keys for what covers a level (on the level's root object, so
// that it hears them while the toolbar is hidden): each press reaches its
// button as a touch's click would, and is used up (Keyboard::Take).
//   Escape        the open options panel's Cancel, else the open menu's Back
//   Enter, Space  an open dialogue's only button, or the one on the right of a
//                 choice; on the win screen, once its lines are done, the next
//                 test (else the exit)
// While nothing covers the level the keys are the toolbar's (LevelKeys).

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Level;
class SceneObject;
class World;

class PanelKeys : public Component {
    VX_COMPONENT(PanelKeys, Component)
public:
    Ref<Level> level; // on the same object or above, found on creation

    void Awake() override;
    /// Every frame, while the level is out of focus: Escape and Enter or Space.
    void Update() override;

    /// What Escape presses now, or nullptr.
    SceneObject* EscapeTarget() const;
    /// What Enter and Space press now, or nullptr.
    SceneObject* DefaultButton() const;

    /// The open options panel's Cancel; nullptr while the panel is closed. (Menu scenes share these.)
    static SceneObject* OptionsCancel(const World& world);
    /// The button Enter and Space press in the open dialogue drawn on top: the right one of a
    /// choice, else the only one; nullptr while no dialogue is open.
    static SceneObject* DialogueButton(const World& world);

    static void Describe(TypeBuilder<PanelKeys>&) {}
};

} // namespace vx
