#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace vx {

VX_REGISTER_COMPONENT(SpriteRenderer)

Vec2 SpriteRenderer::DrawingSize() const {
    if (drawMode != SpriteDrawMode::SIMPLE) return size;
    return sprite ? sprite->Size() : Vec2{};
}

Rect SpriteRenderer::LocalRect() const {
    const Vec2 s = DrawingSize();
    const Vec2 pivot = sprite ? sprite->Pivot() : Vec2{0.5f, 0.5f};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::DrawWorld(DrawContext& context) {
    if (!sprite || !sprite->Sheet() || color.a <= 0) return;
    const Rect local = LocalRect();
    if (local.width == 0 || local.height == 0) return;
    Affine2 toScreen = context.worldToScreen * ObjectToWorld(Object());
    if (flipX || flipY) {
        // Mirrored about the picture's own centre lines, so that a picture whose
        // pivot is a corner stays on the same spot when it turns round.
        const Vec2 centre{local.x + local.width / 2, local.y + local.height / 2};
        toScreen = toScreen * Affine2::Translate(centre) *
                   Affine2::Scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f) * Affine2::Translate({-centre.x, -centre.y});
    }
    if (MissesScreen(local, toScreen, context.screen)) return;

    // Rasterise for the larger of the two on-screen scales of one user unit.
    const float unitsPerPixel = 1.0f / sprite->PixelsPerUnit();
    const Vec2 ex = toScreen.ApplyVector({unitsPerPixel, 0}), ey = toScreen.ApplyVector({0, unitsPerPixel});
    const float density = std::max(ex.Magnitude(), ey.Magnitude());
    SheetTexture texture = context.device.TextureOfSheet(*sprite->Sheet(), density);
    if (!texture.texture) return;

    SpriteMeshInput in{sprite.get(), sprite->TextureRect(texture), local, drawMode, unitsPerPixel, color};
    SpriteMesh::Append(in, toScreen, context.vertices, context.indices);
    context.device.DrawTriangles(texture.texture, context.vertices, context.indices);
}

} // namespace vx
