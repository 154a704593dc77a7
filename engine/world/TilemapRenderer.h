#pragma once
// Draws the Tilemap on its own object: each cell's sprite and colour as its tile
// gives them (animated cells show their current frame), tinted by the map's
// colour, at the sprite's own size with its pivot on the cell's anchor. The
// whole map sorts as one renderer (sorting layer and order); within it, cells
// draw row by row from the bottom, so a tile that reaches above its cell is
// covered by the row above.

#include "engine/core/Component.h"
#include "engine/world/WorldRenderer.h"

namespace vx {

class Tilemap;

class TilemapRenderer : public Component, public WorldRenderer {
    VX_COMPONENT(TilemapRenderer, Component)
public:
    // Fields.
    Vec2 tileAnchor{0, 0}; // where in a cell the sprite's pivot sits, in cells from its origin corner

    // Drawing.
    /// Draws the visible cells; nothing when the object has no Tilemap.
    void DrawWorld(DrawContext& context) override;

    static void Describe(TypeBuilder<TilemapRenderer>& t) {
        t.Field("tileAnchor", &TilemapRenderer::tileAnchor);
        WorldRenderer::DescribeSorting(t);
    }
};

} // namespace vx
