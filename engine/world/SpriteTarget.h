#pragma once
// Anything that shows one sprite and lets others change it: the world's
// SpriteRenderer and the UI's Image derive from it, so an animation can set its
// frames on either without knowing which it drives.

#include <memory>

#include "engine/core/Component.h"
#include "engine/world/Sprite.h"

namespace vx {

class SpriteTarget : public Component {
    VX_COMPONENT(SpriteTarget, Component)
public:
    /// Shows `sprite` from the next drawing on (nullptr: nothing).
    virtual void SetSprite(std::shared_ptr<const Sprite> sprite) = 0;
    /// The sprite shown now.
    virtual const std::shared_ptr<const Sprite>& GetSprite() const = 0;
};

} // namespace vx
