/*
 * Draws a sprite or a plain colour into a UI rectangle, as a single quad or as up to nine slices,
 * and tests points against the sprite's alpha. Paint sends sliced images with borders to
 * PaintSliced and turns the rest into one quad over DrawnRect. HitsPoint runs the same geometry
 * backwards through SpritePointAt, so a change to how the picture is placed has to be made on both
 * sides. DrawnRect and BordersFor are shared by the two for that reason. Sprite units become
 * canvas units by the factor REFERENCE_PIXELS_PER_UNIT / PixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAlphaSampler.h"
#include "engine/ui/UiPainter.h"

namespace vx {

VX_REGISTER_COMPONENT(Image)

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite_)
        .Field("color", static_cast<Color Image::*>(&Image::color_))
        .Field("raycastTarget", static_cast<bool Image::*>(&Image::raycastTarget_))
        .Field("imageType", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold_);
}

// Setting the same sprite again costs no layout pass. A different one can change PreferredSize, so
// the layout has to be redone.
void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

// PreferredSize switches between the sprite's size and its borders with the type, hence the layout
// mark.
void Image::SetImageType(ImageType type) {
    type_ = type;
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

// A region 200 wide at 50 pixels per unit prefers 200 * 2 = 400 canvas units; sliced, with left
// and right borders of 10, it prefers only 20 * 2 = 40.
float Image::PreferredSize(int axis) const {
    if (!sprite_) return 0;
    const float toCanvas = REFERENCE_PIXELS_PER_UNIT / sprite_->PixelsPerUnit();
    if (type_ == ImageType::SLICED) {
        const SpriteBorder& b = sprite_->Border();
        return (axis == 0 ? b.left + b.right : b.bottom + b.top) * toCanvas;
    }
    return (axis == 0 ? sprite_->Region().width : sprite_->Region().height) * toCanvas;
}

// Keeping the shape shrinks one axis only, and the pivot shares out the room left over. A square
// sprite in a 200 by 100 rectangle becomes 100 wide; with pivot.x 0.5 it moves right by 50.
UiRect Image::DrawnRect(const RectTransform& rect) const {
    UiRect r = rect.ComputeRect();
    if (!preserveAspect_ || type_ != ImageType::SIMPLE || !sprite_) return r;
    const Rect& region = sprite_->Region();
    // Empty sizes would divide by zero in the ratios below.
    if (region.width <= 0 || region.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = region.width / region.height;
    const Vec2 pivot = rect.Pivot();
    if (r.width / r.height > spriteRatio) {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

// Needs a sprite; the callers check for one first.
void Image::BordersFor(Vec2 size, float out[4]) const {
    // left, bottom, right, top in canvas units; borders larger than the rectangle shrink evenly.
    const SpriteBorder& b = sprite_->Border();
    const float toCanvas = REFERENCE_PIXELS_PER_UNIT / sprite_->PixelsPerUnit();
    out[0] = b.left * toCanvas, out[1] = b.bottom * toCanvas, out[2] = b.right * toCanvas,
    out[3] = b.top * toCanvas;
    // Entries axis and axis + 2 are opposite borders: left and right, then bottom and top. Borders
    // of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, so they meet without
    // overlapping.
    for (int axis = 0; axis < 2; ++axis) {
        float sum = out[axis] + out[axis + 2];
        float room = axis == 0 ? size.x : size.y;
        if (sum > room && sum > 0) {
            // A negative size counts as no room, so borders shrink to zero instead of turning
            // negative.
            float k = std::max(0.0f, room) / sum;
            out[axis] *= k;
            out[axis + 2] *= k;
        }
    }
}

void Image::Paint(UiPainter& painter, const RectTransform& rect, float alpha) {
    const Color color = ShownColor(alpha);
    if (color.a <= 0) return;
    // A sliced sprite without borders has nothing to keep unstretched and takes the single quad
    // below.
    if (sprite_ && type_ == ImageType::SLICED && !sprite_->Border().IsZero())
        return PaintSliced(painter, rect, color);
    const UiRect r = DrawnRect(rect);
    const UiAffine m = rect.ComputeLocalToScreen();
    // Corners go bottom left, top left, top right, bottom right; the texture coordinates below
    // must keep that order.
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
    TextureId texture = 0;
    Rect uv{0, 0, 1, 1};
    if (sprite_ && sprite_->Sheet()) {
        // Measured along the transformed top edge, so rotation and scale are included. A region 50
        // wide that covers 100 screen pixels asks the device for 2 pixels per unit.
        float screenWidth = (corners[2] - corners[1]).Magnitude();
        float perUnit = sprite_->Region().width > 0 ? screenWidth / sprite_->Region().width : 1;
        SheetTexture sheet = painter.Device().TextureOfSheet(*sprite_->Sheet(), perUnit);
        // A sprite whose texture cannot be had draws nothing, rather than a block of plain colour.
        if (!sheet.texture) return;
        texture = sheet.texture;
        uv = sprite_->TextureRect(sheet);
    }
    Vec2 uvs[4] = {{uv.x, uv.YMax()}, {uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}};
    painter.Quad(texture, corners, uvs, color);
}

void Image::PaintSliced(UiPainter& painter, const RectTransform& rect, Color color) {
    const UiRect r = rect.ComputeRect();
    float border[4];
    BordersFor(r.Size(), border);
    const UiAffine m = rect.ComputeLocalToScreen();
    const float toCanvas = REFERENCE_PIXELS_PER_UNIT / sprite_->PixelsPerUnit();
    // The square root of the area scale gives one factor for both axes: scaling by 2 and 8 has
    // determinant 16 and yields 4. The absolute value allows for a mirrored axis.
    float scale = std::sqrt(std::fabs(m.Determinant()));
    SheetTexture sheet = painter.Device().TextureOfSheet(*sprite_->Sheet(), scale * toCanvas);
    if (!sheet.texture) return;
    const Rect uv = sprite_->TextureRect(sheet);
    const Rect& region = sprite_->Region();
    const SpriteBorder& b = sprite_->Border();
    // Grid lines: x from the left, y from the bottom (local); u from the left, v from the top.
    const float xs[4] = {r.x, r.x + border[0], r.x + r.width - border[2], r.x + r.width};
    const float ys[4] = {r.y, r.y + border[1], r.y + r.height - border[3], r.y + r.height};
    // Texture lines use the sprite's own borders, not the shrunk ones, so a squeezed corner still
    // shows its whole picture, only smaller. With uv.width 0.5, a left border of 10 in a region
    // 100 wide ends 0.05 in.
    const float us[4] = {uv.x, uv.x + uv.width * b.left / region.width,
                         uv.XMax() - uv.width * b.right / region.width, uv.XMax()};
    // Row 0 is the bottom row, and v grows downwards, so the list starts at YMax.
    const float vs[4] = {uv.YMax(), uv.YMax() - uv.height * b.bottom / region.height,
                         uv.y + uv.height * b.top / region.height, uv.y};
    // Upright on screen: the grid lines go to whole pixels, so that neighbouring slices
    // share their edges exactly (no seams, no overlaps).
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    const float reach = color.a >= 1 ? 1.0f : 0.0f;
    float sx[4], sy[4];
    for (int i = 0; i < 4; ++i) {
        // Leaving out m.b and m.c is enough here, as these values are used only when both are
        // almost zero.
        sx[i] = m.a * xs[i] + m.tx;
        sy[i] = m.d * ys[i] + m.ty;
        if (upright) sx[i] = std::round(sx[i]), sy[i] = std::round(sy[i]);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            // A zero border makes an empty row or column, which is skipped.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            Vec2 corners[4];
            if (upright) {
                // Rounding can also empty a thin slice: edges at 10.6 and 11.3 both land on 11.
                if (sx[col + 1] == sx[col] || sy[row + 1] == sy[row]) continue;
                // A stretched copy can come out a pixel short at its far edges; reaching one
                // pixel into the next slice (drawn after it) closes that seam. Only when opaque:
                // see-through (a disabled button), the shared pixels would blend in twice.
                const float right = sx[col + 1] + (col < 2 ? reach : 0.0f);
                const float top = sy[row + 1] + (row < 2 ? reach : 0.0f);
                corners[0] = {sx[col], sy[row]}, corners[1] = {sx[col], top};
                corners[2] = {right, top}, corners[3] = {right, sy[row]};
            } else {
                corners[0] = m.Apply({xs[col], ys[row]}), corners[1] = m.Apply({xs[col], ys[row + 1]});
                corners[2] = m.Apply({xs[col + 1], ys[row + 1]}),
                corners[3] = m.Apply({xs[col + 1], ys[row]});
            }
            // The texture span stays that of the slice, even where its corners reach a pixel
            // further.
            Vec2 uvs[4] = {{us[col], vs[row]},
                           {us[col], vs[row + 1]},
                           {us[col + 1], vs[row + 1]},
                           {us[col + 1], vs[row]}};
            painter.Quad(sheet.texture, corners, uvs, color);
        }
    }
}

// Starts from the plain stretched case, which the sliced branch replaces. An empty axis gives 0
// instead of a division by zero.
Vec2 Image::SpritePointAt(const UiRect& drawn, Vec2 local) const {
    const Rect& region = sprite_->Region();
    float fx = drawn.width > 0 ? (local.x - drawn.x) / drawn.width : 0;
    float fy = drawn.height > 0 ? (local.y - drawn.y) / drawn.height : 0;
    if (type_ == ImageType::SLICED && !sprite_->Border().IsZero()) {
        // Undo the nine-slice stretch: borders map one to one, the middle stretches.
        float border[4];
        BordersFor(drawn.Size(), border);
        const SpriteBorder& b = sprite_->Border();
        // Maps one axis from the rectangle to sprite units, piece by piece. For a size of 100 with
        // borders of 20, and a sprite of 40 with borders of 10, p = 5 gives 5 / 20 * 10 = 2.5, and
        // p = 50 is halfway through the middle: 10 + 0.5 * 20 = 20.
        auto unslice = [](float p, float size, float lo, float hi, float spriteLo, float spriteHi,
                          float spriteSize) {
            if (p < lo) return lo > 0 ? p / lo * spriteLo : 0.0f;
            if (p > size - hi) return hi > 0 ? spriteSize - (size - p) / hi * spriteHi : spriteSize;
            float middle = size - lo - hi;
            float t = middle > 0 ? (p - lo) / middle : 0.5f;
            return spriteLo + t * (spriteSize - spriteLo - spriteHi);
        };
        float ux =
            unslice(local.x - drawn.x, drawn.width, border[0], border[2], b.left, b.right, region.width);
        float uy =
            unslice(local.y - drawn.y, drawn.height, border[1], border[3], b.bottom, b.top, region.height);
        fx = region.width > 0 ? ux / region.width : 0;
        fy = region.height > 0 ? uy / region.height : 0;
    }
    // Local y grows upwards but the result counts from the top, hence 1 - fy.
    return {std::clamp(fx, 0.0f, 1.0f), std::clamp(1.0f - fy, 0.0f, 1.0f)};
}

// Each early return settles the answer without reading pixels; a threshold of 0 or a missing
// sprite accepts the point at once.
bool Image::HitsPoint(const RectTransform& rect, Vec2 local) const {
    if (alphaHitTestMinimumThreshold_ <= 0 || !sprite_) return true;
    const UiRect drawn = DrawnRect(rect);
    // With the shape kept, the strips beside the picture do not hit.
    if (!drawn.Contains(local)) return false;
    auto* sampler = GetEngine().Get<SpriteAlphaSampler>();
    if (!sampler) return true;
    std::optional<float> alpha = sampler->AlphaAt(*sprite_, SpritePointAt(drawn, local));
    // When the alpha cannot be told, the point hits, as it does without a sampler, so the image
    // stays clickable.
    return !alpha || *alpha >= alphaHitTestMinimumThreshold_;
}

} // namespace vx
