#pragma once
// A small badge: one character's face and trust ("42%"), shown where a screen
// names who a test or a zone belongs to. Set once, when it is created.

#include <memory>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Sprite;

class TrustCornerDisplay : public Component {
    VX_COMPONENT(TrustCornerDisplay, Component)
public:
    std::shared_ptr<const Sprite> zFace, xFace, qFace;
    std::string character;

    /// The face for "Z", "X" or "Q" (others keep the image's own), and the truncated trust with "%".
    void Awake() override;

    static void Describe(TypeBuilder<TrustCornerDisplay>& t);
};

} // namespace vx
