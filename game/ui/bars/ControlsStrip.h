#pragma once
// The background of the controls strip along the screen's edge, sized for the
// screen's orientation: landscape (and every command-mode level) use the
// "hor" values, portrait the "vert" ones.

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Image;

class ControlsStrip : public Component {
    VX_COMPONENT(ControlsStrip, Component)
public:
    float horY = 0, horHeight = 0;   // anchored y and height in landscape and command mode
    float vertY = 0, vertHeight = 0; // in portrait
    Ref<Image> image;                // its own image, found on creation

    /// Finds the image and sizes the strip.
    void Awake() override;
    /// Places and sizes the strip for the screen's orientation, keeping its anchors.
    void SetSize();

    static void Describe(TypeBuilder<ControlsStrip>& t);
};

} // namespace vx
