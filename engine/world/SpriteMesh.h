#pragma once
// The triangles that draw a sprite into a rectangle: whole and stretched
// (simple), nine-sliced with fixed borders (sliced), or repeated at its own size
// with fixed borders (tiled, from the rectangle's bottom left; the last row and
// column are cut). Shared by the world's sprite renderer and the UI's images.

#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/world/Affine2.h"
#include "engine/world/RenderDevice.h"
#include "engine/world/Sprite.h"

namespace vx {

enum class SpriteDrawMode { SIMPLE, SLICED, TILED };

struct SpriteMeshInput {
    const Sprite* sprite = nullptr;
    Rect uv;   // the sprite on its texture (Sprite::TextureRect)
    Rect rect; // where to draw, in local units, y up
    SpriteDrawMode mode = SpriteDrawMode::SIMPLE;
    float unitsPerPixel = 0.01f; // local units per user unit of the sprite (world: 1 / pixelsPerUnit)
    Color color;
};

class SpriteMesh {
public:
    /// At most this many tiles along one side; a finer tiling stretches its tiles.
    static constexpr int MAX_TILES_PER_SIDE = 256;

    /// Appends the quads (two triangles each) of `in`, mapped to the screen by `toScreen`.
    static void Append(const SpriteMeshInput& in, const Affine2& toScreen, std::vector<Vertex>& vertices,
                       std::vector<int>& indices);
};

/// Draw modes in content: "simple", "sliced" or "tiled".
template <> struct FieldCodec<SpriteDrawMode> {
    static void Read(const Json& j, SpriteDrawMode& v, const FieldReader& r);
    static Json Write(const SpriteDrawMode& v, const FieldWriter&);
};

} // namespace vx
