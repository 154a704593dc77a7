#pragma once
// A button on the rim of a Gear. A click turns the wheel until this button
// stands at the zero angle; then the wheel calls Rotated, where a subclass
// acts. Clicks while the wheel moves are ignored, and so are touches on the
// (nearly) transparent parts of the button's picture.
//
// Subclasses: ResetButton, ExitTestButton and TestOptionsButton on the in-level
// menu; the mode choice of the test selection uses the same wheel. An override
// of a hook runs the base hook first.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;
class Gear;
class SoundManager;

class GearButton : public Component {
    VX_COMPONENT(GearButton, Component)
public:
    static constexpr float ALPHA_HIT_THRESHOLD = 0.1f;

    // Set on creation.
    Ref<Gear> gear;     // the wheel above it
    Ref<Button> button; // its own button

    // Hooks, in their slot order.
    /// On creation: finds the wheel above and its own button.
    void Awake() override;
    /// Before the first frame: binds Clicked and sets the image's alpha hit threshold.
    void Start() override;
    /// Called by the wheel once this button stands at the zero angle; empty here.
    virtual void Rotated() {}

    /// Turns the wheel to this button, unless the wheel is already moving.
    void Clicked();

    static void Describe(TypeBuilder<GearButton>& t);

protected:
    /// The wheel's sound manager, or nullptr.
    SoundManager* Sounds() const;
};

} // namespace vx
