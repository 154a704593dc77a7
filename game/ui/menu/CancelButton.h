#pragma once
// The cancel button of the in-level menu: the gear rolls out to the left and
// then the menu closes, giving the level its focus back.
//
// A cancel pressed while the gear is still moving (rolling in, or turning to a
// rim button that has been pressed) waits until the gear is at rest, so a
// button's action never runs under a closing menu. If that action has taken
// the player elsewhere meanwhile (a scene change is under way, or the options
// panel has opened over the menu), the waiting cancel is dropped. Further
// presses are ignored while a cancel waits or the gear leaves.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;
class Gear;
class MenuCanvas;
class OptionsCanvas;
class SoundManager;
class TransitionCanvas;

class CancelButton : public Component {
    VX_COMPONENT(CancelButton, Component)
public:
    // Scene values.
    Ref<Gear> gear;

    // Set on creation and before the first frame.
    Ref<Button> button;
    Ref<MenuCanvas> menuCanvas;                 // above it
    Ref<SoundManager> soundManager;             // tag "SoundManager"
    Ref<TransitionCanvas> transitionCanvas;     // tag "TransitionCanvas"
    Ref<OptionsCanvas> optionsCanvas;           // tag "OptionsCanvas"

    // Runtime.
    bool cancelling = false; // a cancel waits for the gear or the gear is leaving

    /// On creation: finds the menu above and the persistent objects.
    void Awake() override;
    /// Before the first frame: binds Clicked to its own button.
    void Start() override;
    /// A cancel stops with the menu's object.
    void OnDisable() override { cancelling = false; }

    /// The cancel sound, then (once the gear is at rest) the gear rolls out and the menu closes.
    void Clicked();
    /// The menu closes.
    void Close();

    static void Describe(TypeBuilder<CancelButton>& t);

private:
    Routine Cancel();
    /// Whether a rim button's action has taken the player away from the menu.
    bool ActionTookOver() const;
};

} // namespace vx
