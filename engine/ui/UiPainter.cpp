#include "engine/ui/UiPainter.h"

namespace vx {

void UiPainter::Quad(TextureId texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    if (color.a <= 0) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], color, uvs[i]});
    // (lower left, lower right, upper right), (lower left, upper right, upper left): the order in
    // which the device recognises upright quads and copies them instead of rasterising triangles.
    for (int i : {0, 3, 2, 0, 2, 1})
        indices_.push_back(base + i);
    ++quads_;
}

void UiPainter::Flush() {
    if (vertices_.empty()) return;
    device_.DrawTriangles(texture_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
    ++drawCalls_;
}

} // namespace vx
