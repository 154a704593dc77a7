/*
 * Builds a sprite's quads by treating the two axes separately. Layout cuts one axis into segments,
 * each pairing a drawn span with the fraction of the sprite it shows, and Append crosses the x and
 * y segments into one quad per pair. Simple mode bypasses Layout with a single quad. Append leaves
 * existing vertices in place, so its indices count on from them. The codec at the end converts
 * draw modes to and from their content names.
 */
#include "engine/world/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

/// A piece of one axis: where it is drawn and which fraction of the sprite it shows.
struct Segment {
    float start, length; // local units
    float from, to;      // fractions of the sprite along the axis, from the low side
};

/// Lays out one axis. `spriteLength`, `low` and `high` (the borders) are in local units.
void Layout(SpriteDrawMode mode, float start, float length, float spriteLength, float low, float high,
            std::vector<Segment>& out) {
    out.clear();
    // An axis without length leaves no segments, and crossing it with the other axis then gives no
    // quads.
    if (length <= 0 || spriteLength <= 0) return;
    if (mode == SpriteDrawMode::SIMPLE || (low <= 0 && high <= 0 && mode == SpriteDrawMode::SLICED)) {
        out.push_back({start, length, 0, 1});
        return;
    }
    // Taken from the full borders, so a squeezed border still shows all of its picture. With a
    // sprite length of 1, low 0.2 and high 0.3, the fractions are 0.2 and 0.7.
    const float lowFraction = low / spriteLength, highFraction = 1 - high / spriteLength;
    // Borders keep their size unless the rectangle is too small for both.
    float drawLow = low, drawHigh = high;
    // Both borders shrink by the same factor: low 0.2 and high 0.3 in a length of 0.25 give k =
    // 0.5, so 0.1 and 0.15 are drawn and no middle remains.
    if (low + high > length) {
        const float k = length / (low + high);
        drawLow *= k, drawHigh *= k;
    }
    if (drawLow > 0) out.push_back({start, drawLow, 0, lowFraction});
    const float middle = length - drawLow - drawHigh, middleStart = start + drawLow;
    const float tile = spriteLength - low - high;
    if (middle > 0) {
        // A tile of zero or less means the borders take up the whole sprite; stretching avoids
        // dividing by it below.
        if (mode == SpriteDrawMode::SLICED || tile <= 0) {
            out.push_back({middleStart, middle, lowFraction, highFraction});
        } else {
            // Whole tiles from the low side; the last one is cut to what is left.
            int count = static_cast<int>(std::ceil(middle / tile - 1e-4f));
            // A middle of 2.5 with tiles of 1 gives a count of 3. The 1e-4 taken off keeps a
            // rounding excess, such as 3.00001 tiles, from adding a sliver as a fourth.
            float step = tile;
            // For 1000 tiles of length 1, 256 are drawn, each stretched to about 3.9, and the
            // middle is still filled.
            if (count > SpriteMesh::MAX_TILES_PER_SIDE) {
                count = SpriteMesh::MAX_TILES_PER_SIDE;
                step = middle / count;
            }
            for (int i = 0; i < count; ++i) {
                // In the 2.5 example the third piece starts at 2, is 0.5 long and shows half of
                // the tile's fraction range, so it is cut and not squashed.
                const float at = i * step, piece = std::min(step, middle - at);
                out.push_back({middleStart + at, piece, lowFraction,
                               lowFraction + (highFraction - lowFraction) * piece / step});
            }
        }
    }
    if (drawHigh > 0) out.push_back({start + length - drawHigh, drawHigh, highFraction, 1});
}

} // namespace

void SpriteMesh::Append(const SpriteMeshInput& in, const Affine2& toScreen, std::vector<Vertex>& vertices,
                        std::vector<int>& indices) {
    if (!in.sprite) return;
    if (in.mode == SpriteDrawMode::SIMPLE) { // one quad: the common case, kept cheap
        const Rect& r = in.rect;
        const int first = static_cast<int>(vertices.size());
        // Texture y runs down while local y runs up, so the rectangle's lower corners take
        // vBottom.
        const float u0 = in.uv.x, u1 = in.uv.XMax(), vTop = in.uv.y, vBottom = in.uv.YMax();
        vertices.push_back({toScreen.Apply({r.x, r.y}), in.color, {u0, vBottom}});
        vertices.push_back({toScreen.Apply({r.XMax(), r.y}), in.color, {u1, vBottom}});
        vertices.push_back({toScreen.Apply({r.XMax(), r.YMax()}), in.color, {u1, vTop}});
        vertices.push_back({toScreen.Apply({r.x, r.YMax()}), in.color, {u0, vTop}});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(first + i);
        return;
    }
    // Brings the sprite's size and borders from user units to the local units of in.rect, as
    // Layout compares them with the rectangle's lengths.
    const float k = in.unitsPerPixel;
    const Vec2 size{in.sprite->Region().width * k, in.sprite->Region().height * k};
    const SpriteBorder border = in.sprite->Border();
    std::vector<Segment> xs, ys;
    Layout(in.mode, in.rect.x, in.rect.width, size.x, border.left * k, border.right * k, xs);
    Layout(in.mode, in.rect.y, in.rect.height, size.y, border.bottom * k, border.top * k, ys);
    // Three segments on each axis make 9 quads, hence 36 more vertices and 54 more indices.
    vertices.reserve(vertices.size() + xs.size() * ys.size() * 4);
    indices.reserve(indices.size() + xs.size() * ys.size() * 6);
    for (const Segment& y : ys) {
        // Texture rows run from the top, local y from the bottom.
        const float v0 = in.uv.y + in.uv.height * (1 - y.from), v1 = in.uv.y + in.uv.height * (1 - y.to);
        for (const Segment& x : xs) {
            const float u0 = in.uv.x + in.uv.width * x.from, u1 = in.uv.x + in.uv.width * x.to;
            const int first = static_cast<int>(vertices.size());
            vertices.push_back({toScreen.Apply({x.start, y.start}), in.color, {u0, v0}});
            vertices.push_back({toScreen.Apply({x.start + x.length, y.start}), in.color, {u1, v0}});
            vertices.push_back(
                {toScreen.Apply({x.start + x.length, y.start + y.length}), in.color, {u1, v1}});
            vertices.push_back({toScreen.Apply({x.start, y.start + y.length}), in.color, {u0, v1}});
            for (int i : {0, 1, 2, 0, 2, 3})
                indices.push_back(first + i);
        }
    }
}

// An unknown name is reported and v is not assigned.
void FieldCodec<SpriteDrawMode>::Read(const Json& j, SpriteDrawMode& v, const FieldReader& r) {
    if (j == "simple")
        v = SpriteDrawMode::SIMPLE;
    else if (j == "sliced")
        v = SpriteDrawMode::SLICED;
    else if (j == "tiled")
        v = SpriteDrawMode::TILED;
    else
        r.Error("expected \"simple\", \"sliced\" or \"tiled\", found " + DescribeJson(j));
}

Json FieldCodec<SpriteDrawMode>::Write(const SpriteDrawMode& v, const FieldWriter&) {
    switch (v) {
    case SpriteDrawMode::SLICED:
        return "sliced";
    case SpriteDrawMode::TILED:
        return "tiled";
    // SIMPLE is written here, as is a value outside the enum.
    default:
        return "simple";
    }
}

} // namespace vx
