/*
 * Turns the visible cells of a Tilemap into triangles for one frame. The grid is reduced to an
 * origin and two step vectors, from which each cell gets its own transform to the screen, and
 * cells that miss the screen are dropped before their texture is looked up. Geometry gathers in
 * the context's scratch arrays and goes to the device when the texture changes and once more after
 * the last cell.
 */
#include "engine/world/TilemapRenderer.h"

#include <algorithm>

#include "engine/world/SpriteMesh.h"
#include "engine/world/Tilemap.h"

namespace vx {

VX_REGISTER_COMPONENT(TilemapRenderer)

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

void TilemapRenderer::DrawWorld(DrawContext& context) {
    const Tilemap* map = GetComponent<Tilemap>();
    if (!map || map->TileCount() == 0) return;
    // Cells are an affine grid in the world: the origin cell's corner and one step along each axis.
    const Vec2 origin = map->CellToWorld({0, 0}).XY();
    const Vec2 stepX = map->CellToWorld({1, 0}).XY() - origin, stepY = map->CellToWorld({0, 1}).XY() - origin;
    // Rotation and scale alone are kept: the cell positions are already in world space, so leaving
    // the translation in would add the object's position twice.
    const Affine2 linear = [&] {
        Affine2 a = ObjectToWorld(Object());
        a.tx = a.ty = 0;
        return a;
    }();
    const Vec2 anchor = stepX * tileAnchor.x + stepY * tileAnchor.y;

    TextureId batch = 0;
    const SpriteSheet* lastSheet = nullptr;
    float lastDensity = 0;
    SheetTexture lastTexture;
    auto flush = [&] {
        if (batch && !context.indices.empty())
            context.device.DrawTriangles(batch, context.vertices, context.indices);
        context.vertices.clear();
        context.indices.clear();
    };
    map->ForEachTile([&](Vec2i cell, const TileData& data) {
        const Sprite* sprite = data.sprite.get();
        if (!sprite || !sprite->Sheet()) return;
        const Color color = Multiply(data.color, map->color);
        if (color.a <= 0) return;
        const Vec2 at =
            origin + stepX * static_cast<float>(cell.x) + stepY * static_cast<float>(cell.y) + anchor;
        const Affine2 toScreen = context.worldToScreen * Affine2::Translate(at) * linear;
        const Vec2 size = sprite->Size(), pivot = sprite->Pivot();
        // Puts the pivot at the local origin: a 2 by 1 sprite with pivot (0.5, 0) spans (-1, 0) to
        // (1, 1).
        const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        if (MissesScreen(local, toScreen, context.screen)) return;

        const float unitsPerPixel = 1.0f / sprite->PixelsPerUnit();
        const float density = std::max(toScreen.ApplyVector({unitsPerPixel, 0}).Magnitude(),
                                       toScreen.ApplyVector({0, unitsPerPixel}).Magnitude());
        // Every cell of a map has the same density: look each picture up once per frame.
        const SpriteSheet* sheet = sprite->Sheet().get();
        if (sheet != lastSheet || density != lastDensity) {
            lastTexture = context.device.TextureOfSheet(*sheet, density);
            lastSheet = sheet, lastDensity = density;
        }
        const SheetTexture& texture = lastTexture;
        if (!texture.texture) return;
        if (texture.texture != batch) { // cells of one picture go in one call
            // flush draws with the old batch, so it must run before batch takes the new texture.
            flush();
            batch = texture.texture;
        }
        SpriteMeshInput in{sprite, sprite->TextureRect(texture), local, SpriteDrawMode::SIMPLE, unitsPerPixel,
                           color};
        SpriteMesh::Append(in, toScreen, context.vertices, context.indices);
    });
    // No texture change follows the last batch, so it is sent here; this also empties the scratch
    // arrays.
    flush();
}

} // namespace vx
