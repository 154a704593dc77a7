#pragma once
// Sets styled spans into lines: words wrap at spaces when a width is given,
// a word wider than the whole width breaks between letters, "\n" always starts
// a new line. Positions are in the spans' own units (canvas units for labels)
// from the top left of the block, x to the right, y downwards.

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/FontService.h"
#include "engine/ui/RichText.h"

namespace vx {

struct TextPiece {
    std::string text;
    std::size_t span = 0; // index of the span it comes from
    float x = 0, width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
    float top = 0;    // distance of the line's top from the block's top
    float height = 0; // line skip × line spacing
    float ascent = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0, height = 0;
};

namespace TextLayout {

constexpr float NO_WRAP = std::numeric_limits<float>::infinity();

FontStyle StyleOf(const TextSpan& span, const std::string& family, float scale = 1);
/// Sets the spans; `fonts` may be nullptr (everything then measures zero).
TextBlock Build(const std::vector<TextSpan>& spans, FontService* fonts, const std::string& family,
                float maxWidth, float lineSpacing, const TextSpan& base);

} // namespace TextLayout
} // namespace vx
