/*
 * Keeps a label's text and style, lays it out on demand and paints it as one textured quad for
 * each rendered piece. Layout parses the text into spans and builds lines from them, caching both;
 * setters that affect the layout call Changed, which drops the caches and marks the rectangle's
 * layout dirty. Paint and PreferredSize go through Layout, so measuring and drawing share the same
 * blocks. Layout works in canvas units, and Paint scales to screen pixels only when rendering
 * glyphs.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace vx {

VX_REGISTER_COMPONENT(Text)

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("fontStyle", &Text::fontStyle_)
        .Field("color", static_cast<Color Text::*>(&Text::color_))
        .Field("alignment", &Text::alignment_)
        .Field("horizontalOverflow", &Text::horizontalOverflow_)
        .Field("verticalOverflow", &Text::verticalOverflow_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("richText", &Text::richText_)
        .Field("raycastTarget", static_cast<bool Text::*>(&Text::raycastTarget_));
}

Text::Text() {
    color_ = {0.2f, 0.2f, 0.2f, 1};
}

void Text::SetText(std::string text) {
    // Setting the same text again keeps the caches and triggers no new layout.
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}
void Text::SetFont(std::string family) {
    font_ = std::move(family);
    Changed();
}
void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
    Changed();
}
void Text::SetFontStyle(Style style) {
    fontStyle_ = style;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
    horizontalOverflow_ = overflow;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}
void Text::SetSupportRichText(bool on) {
    richText_ = on;
    Changed();
}

// Needed after a change to anything that goes into the spans or the lines. Alignment and vertical
// overflow are read only while painting, so their setters skip it.
void Text::Changed() {
    spansValid_ = false;
    wrapped_.valid = unwrapped_.valid = false;
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

TextSpan Text::BaseSpan() const {
    TextSpan base;
    base.color = color_;
    base.size = static_cast<float>(std::max(1, fontSize_));
    base.bold = fontStyle_ == Style::BOLD || fontStyle_ == Style::BOLD_AND_ITALIC;
    base.italic = fontStyle_ == Style::ITALIC || fontStyle_ == Style::BOLD_AND_ITALIC;
    return base;
}

const TextBlock& Text::Layout(float width) const {
    // The spans carry the colour, and color_ is inherited and can change without a call to
    // Changed(), so it is compared here. New spans also make both blocks stale, since pieces refer
    // to spans by index.
    if (!spansValid_ || !(spansColor_ == color_)) {
        spans_ = RichText::Parse(text_, BaseSpan(), richText_);
        spansValid_ = true;
        spansColor_ = color_;
        wrapped_.valid = unwrapped_.valid = false;
    }
    // Two slots, because the preferred width needs the unwrapped text and the height the wrapped
    // one; a single slot would be rebuilt at each switch. The returned reference shows new content
    // once its slot is rebuilt.
    CachedBlock& cache = std::isinf(width) ? unwrapped_ : wrapped_;
    if (!cache.valid || cache.width != width) {
        cache.block =
            TextLayout::Build(spans_, GetEngine().Get<FontService>(), font_, width, lineSpacing_, BaseSpan());
        cache.width = width;
        cache.valid = true;
    }
    return cache.block;
}

float Text::WrapWidth(const RectTransform& rect) const {
    if (horizontalOverflow_ == HorizontalOverflow::OVERFLOW) return TextLayout::NO_WRAP;
    return std::max(0.0f, rect.ComputeRect().width);
}

float Text::PreferredSize(int axis) const {
    if (axis == 0) return Layout(TextLayout::NO_WRAP).width;
    auto* rect = GetComponent<RectTransform>();
    // The height depends on the rectangle's current width, so the width has to be settled before
    // this is asked.
    return Layout(rect ? WrapWidth(*rect) : TextLayout::NO_WRAP).height;
}

void Text::Paint(UiPainter& painter, const RectTransform& rect, float alpha) {
    auto* fonts = GetEngine().Get<FontService>();
    if (!fonts || text_.empty()) return;
    const UiRect r = rect.ComputeRect();
    const TextBlock& block = Layout(WrapWidth(rect));
    const UiAffine m = rect.ComputeLocalToScreen();
    // The square root of the area factor: a uniform scale of 2 has determinant 4 and gives 2. A
    // collapsed transform gives 0 and is left out below, before anything is divided by it.
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    if (scale <= 0) return;
    const bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    // The rectangle's y runs upwards while line tops run downwards. With height 100, a block of 40
    // and a factor of 0.5, the top lies 70 above the rectangle's bottom edge.
    const float top = r.y + r.height - (r.height - block.height) * AlignmentOnAxis(alignment_, 1);
    for (const TextLine& line : block.lines) {
        // The 0.01 absorbs rounding. In a height of 30, a second line of 16 ends at 32, so it and
        // the lines after it are left out.
        if (verticalOverflow_ == VerticalOverflow::TRUNCATE && line.top + line.height > r.height + 0.01f)
            break;
        const float left = r.x + (r.width - line.width) * AlignmentOnAxis(alignment_, 0);
        const float baseline = top - line.top - line.ascent;
        for (const TextPiece& piece : line.pieces) {
            const TextSpan& span = spans_[piece.span];
            FontStyle style = TextLayout::StyleOf(span, font_, scale);
            const Color c = span.color;
            // Rendered opaque; the span's alpha is applied once, in the quad, together with the
            // tint's and the caller's.
            RunTexture run = fonts->Render(painter.Device(), piece.text, style, {c.r, c.g, c.b, 1});
            if (!run.texture) continue;
            const float ascent = fonts->Metrics(style).ascent / scale;
            // The run is measured in screen pixels; dividing by the scale brings it back to canvas
            // units for the transform.
            const float w = run.size.width / scale, h = run.size.height / scale;
            Vec2 topLeft = m.Apply({left + piece.x, baseline + ascent});
            Vec2 corners[4];
            if (axisAligned) {
                // Whole pixels keep the glyphs sharp.
                topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
                float pw = static_cast<float>(run.size.width), ph = static_cast<float>(run.size.height);
                corners[0] = {topLeft.x, topLeft.y - ph}, corners[1] = topLeft;
                corners[2] = {topLeft.x + pw, topLeft.y}, corners[3] = {topLeft.x + pw, topLeft.y - ph};
            } else {
                float x = left + piece.x, y = baseline + ascent;
                corners[0] = m.Apply({x, y - h}), corners[1] = m.Apply({x, y});
                corners[2] = m.Apply({x + w, y}), corners[3] = m.Apply({x + w, y - h});
            }
            // Corners run bottom left, top left, top right, bottom right; v is 0 at the top of the
            // texture.
            const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            painter.Quad(run.texture, corners, uvs, {tint_.r, tint_.g, tint_.b, c.a * tint_.a * alpha});
        }
    }
}

} // namespace vx
