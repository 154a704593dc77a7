#pragma once
// Reads the alpha of a sprite's picture at a point: what images need to ignore
// touches on their transparent parts. The platform provides it as an engine
// service (engine.Get<SpriteAlphaSampler>()); without one, every point inside an
// image's rectangle counts as opaque.

#include <optional>

#include "engine/core/Math.h"

namespace vx {

class Sprite;

class SpriteAlphaSampler {
public:
    virtual ~SpriteAlphaSampler() = default;
    /// Alpha 0..1 at `point`, a fraction of the sprite's rectangle from its top
    /// left (0..1 on both axes); nothing when the picture cannot be read.
    virtual std::optional<float> AlphaAt(const Sprite& sprite, Vec2 point) = 0;
};

} // namespace vx
