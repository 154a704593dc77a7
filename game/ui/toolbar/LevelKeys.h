#pragma once
// Keyboard and mouse-wheel shortcuts for the level's controls on the desktop.
// Every shortcut reaches its control the way a touch does — as the pointer
// events the event system would deliver, or the control's own operation after
// the same interactable check — so the rules of the controls (ignored inputs,
// no input while the level is out of focus) hold for the keys as well:
//   Space        pause / resume                 (pause button)
//   S or Right   one step while paused          (speed-up button, clicked)
//   F or Tab     fast-forward while held        (speed-up button, held)
//   1 … 7        the n-th shown upgrade toggle, deploy button or command button
//   Escape       the menu                       (menu button)
// Space and Escape act here only while the level is in focus; over a menu,
// the options panel or a dialogue they are PanelKeys's.
//   H or F1      help                           (help button)
//   + / wheel up    zoom in;  − / wheel down    zoom out   (zoom button)

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Keyboard;
class Level;
class SceneObject;

class LevelKeys : public Component {
    VX_COMPONENT(LevelKeys, Component)
public:
    Ref<SceneObject> helpButton; // the toolbar's help button (the level names the others)
    Ref<Level> level;            // found on creation

    void Awake() override;
    /// Every frame: turns this frame's keys and wheel into control input.
    void Update() override;

    /// The n-th (from 0) shown control of the level's upgrade, deploy or command bar, or nullptr.
    SceneObject* BarControl(int index) const;

    static void Describe(TypeBuilder<LevelKeys>& t);

private:
    void Click(SceneObject* control) const;
    void Pointer(SceneObject* control, const char* operation) const;
    void Zoom(bool in) const;
    bool holdingFastForward_ = false;
};

} // namespace vx
