#pragma once
// The deploy-mode bar's discard button: scraps the blueprint that is out. Its
// glow stays lit from the tap until the bar next sets its lock.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Button;
class Image;
class Level;

class DiscardButton : public Component {
    VX_COMPONENT(DiscardButton, Component)
public:
    Ref<Button> button;
    Ref<Image> glowImage;
    Ref<Level> level;

    /// Finds the level, locks its own button, attaches Clicked and hides the glow.
    void Awake() override;
    /// Marks the first blueprint below the generator for discarding.
    void Clicked();
    /// Sets the button's lock and puts the glow out.
    void SetLocked(bool locked);

    static void Describe(TypeBuilder<DiscardButton>& t);
};

} // namespace vx
