#pragma once
// A pop-up panel whose background frame grows from a closed height to its open
// height over a few frames before its contents appear, and shrinks back before
// the panel is hidden or destroyed. The animation counts frames, not seconds,
// so panels open and close while the game is paused. Subclasses say what their
// contents are and what happens once the panel is open or closed.
//
// States: closed (object inactive) → opening (isOpen, contents hidden, frame
// growing) → open (contents shown, OnOpened) → closing (contents hidden, frame
// shrinking, isOpen still true) → closed (OnClosed: deactivated or destroyed).

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {

class LayoutElement;

class FramedMenu : public Component {
    VX_COMPONENT(FramedMenu, Component)
public:
    Ref<LayoutElement> bgElement; // its minimum height is animated
    float minOpenHeight = 0;      // the frame grows at least this tall while opening
    float closedHeight = 0;       // closed height; also the resting minimum while open
    float openMult = 0.2f;        // share of the height difference moved per frame
    bool isOpen = false;
    float menuStep = 0; // height change per frame, set when a routine starts
    bool destroyOnClose = false;

    /// Hides the contents, activates the panel and starts growing. Returns at once.
    virtual void OpenMenu();
    /// Called once the frame has grown and the contents are shown; empty here.
    virtual void OnOpened() {}
    /// Starts shrinking from the frame's laid-out height. Returns at once.
    virtual void CloseMenu();
    /// Sets destroyOnClose, then closes through the virtual CloseMenu().
    virtual void CloseMenu(bool destroy);
    /// Called once the frame has shrunk: destroys the panel when destroyOnClose, else deactivates it.
    virtual void OnClosed();
    /// Shows or hides the subclass's contents; empty here.
    virtual void ActivateContents(bool /*active*/) {}

    bool IsOpen() const { return isOpen; }

    static void Describe(TypeBuilder<FramedMenu>& t);

private:
    Routine Open();
    Routine Close();
    float MinHeight() const;
    void SetMinHeight(float height);
};

} // namespace vx
