#pragma once
// Rich-text markup in labels: <b>…</b>, <i>…</i>, <size=n>…</size> and
// <color=name|#rrggbb|#rrggbbaa>…</color>, nested. Parsing splits a text into
// spans of one style each. A tag that is unknown, has a bad value, is never
// closed, or closes something other than the innermost open tag is not markup:
// it is shown as the plain text it is.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace vx {

struct TextSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 14;
    bool operator==(const TextSpan&) const = default;
};

namespace RichText {

/// Spans of `text` starting from the base style; with `markup` false the whole
/// text is one span. Neighbouring spans of equal style are merged.
std::vector<TextSpan> Parse(std::string_view text, const TextSpan& base, bool markup = true);
/// A colour by name (the HTML basic names, plus orange, brown, grey...) or "#rrggbb[aa]".
bool ParseColor(std::string_view value, Color& out);

} // namespace RichText
} // namespace vx
