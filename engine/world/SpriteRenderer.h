#pragma once
// Draws a sprite at its object in the world: tinted, mirrored, and either at the
// sprite's own size (simple) or at a drawing size (sliced or tiled; levels and
// backgrounds size these to the level and the view). The sprite's pivot sits on
// the object's position; mirroring turns the picture about its own centre
// lines, so it stays where it is.

#include <memory>

#include "engine/world/SpriteMesh.h"
#include "engine/world/SpriteTarget.h"
#include "engine/world/WorldRenderer.h"

namespace vx {

class SpriteRenderer : public SpriteTarget, public WorldRenderer {
    VX_COMPONENT(SpriteRenderer, SpriteTarget)
public:
    // Fields.
    std::shared_ptr<const Sprite> sprite;
    Color color;        // multiplies the picture; alpha 0 draws nothing
    bool flipX = false; // mirrored left to right
    bool flipY = false; // mirrored top to bottom
    SpriteDrawMode drawMode = SpriteDrawMode::SIMPLE;
    Vec2 size{1, 1}; // drawing size in local units, for sliced and tiled

    // Sprite.
    void SetSprite(std::shared_ptr<const Sprite> newSprite) override { sprite = std::move(newSprite); }
    const std::shared_ptr<const Sprite>& GetSprite() const override { return sprite; }

    // Geometry.
    /// The size drawn, in local units: the sprite's own in simple mode, else `size`.
    Vec2 DrawingSize() const;
    /// The drawn rectangle in local units (the pivot at the origin), before mirroring.
    Rect LocalRect() const;

    // Drawing.
    void DrawWorld(DrawContext& context) override;

    static void Describe(TypeBuilder<SpriteRenderer>& t) {
        t.Field("sprite", &SpriteRenderer::sprite);
        t.Field("color", &SpriteRenderer::color);
        t.Field("flipX", &SpriteRenderer::flipX);
        t.Field("flipY", &SpriteRenderer::flipY);
        t.Field("drawMode", &SpriteRenderer::drawMode);
        t.Field("size", &SpriteRenderer::size);
        WorldRenderer::DescribeSorting(t);
    }
};

} // namespace vx
