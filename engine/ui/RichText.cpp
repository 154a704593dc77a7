/*
 * Turns label markup into styled spans in three steps. Tokenize cuts the text into tags and plain
 * runs, PairTags marks the tags that have a proper partner, and Parse walks the tokens with a
 * stack of styles. Pairing is finished before any style is applied, so an opening tag that is
 * never closed can still be shown as text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace vx::RichText {
namespace {

enum class TagKind { BOLD, ITALIC, SIZE, COLOR };

struct Token {
    // A view into the text given to Parse, so a token must not outlive it; spans hold copies.
    std::string_view raw; // the text as written
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::BOLD;
    float size = 0;
    Color color;
    // Set on both ends of a pair; a tag left false is printed as written.
    bool paired = false;
};

struct NamedColor {
    const char* name;
    std::uint32_t rgba;
};
// Packed as red, green, blue, alpha from the high byte down. Names match exactly, so "Red" is not
// found.
constexpr NamedColor NAMED_COLORS[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Color FromRgba(std::uint32_t v) {
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
            (v & 0xff) / 255.0f};
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character, which is its own front and back, from being
    // cut.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

/// Reads "<...>" at the start of `text` as a tag of the markup; false when it is not one.
bool ReadTag(std::string_view text, Token& token) {
    // Expects `text` to start with '<'. On false the token may be half filled and must be dropped.
    std::size_t end = text.find('>');
    if (end == std::string_view::npos) return false;
    std::string_view inner = text.substr(1, end - 1);
    // In "a < b <b>" the first '<' would otherwise swallow the real tag after it.
    if (inner.find('<') != std::string_view::npos) return false;
    token.raw = text.substr(0, end + 1);
    token.isTag = true;
    token.closing = !inner.empty() && inner.front() == '/';
    if (token.closing) inner.remove_prefix(1);
    std::size_t eq = inner.find('=');
    // Without '=' the position is npos and the name is the whole inner text.
    std::string_view name = inner.substr(0, eq);
    std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : Unquote(inner.substr(eq + 1));
    const bool hasValue = eq != std::string_view::npos;
    if (name == "b" || name == "i") {
        token.kind = name == "b" ? TagKind::BOLD : TagKind::ITALIC;
        return !hasValue;
    }
    if (name == "size") {
        token.kind = TagKind::SIZE;
        if (token.closing) return !hasValue;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), token.size);
        // The whole value must be a number, so "12px" fails. The range test also turns away nan
        // and inf, which from_chars accepts.
        return hasValue && ec == std::errc() && ptr == value.data() + value.size() && token.size > 0 &&
               token.size <= 1000;
    }
    if (name == "color") {
        token.kind = TagKind::COLOR;
        if (token.closing) return !hasValue;
        return hasValue && ParseColor(value, token.color);
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0, i = 0;
    auto flushText = [&](std::size_t upTo) {
        if (upTo <= textStart) return;
        Token plain;
        plain.raw = text.substr(textStart, upTo - textStart);
        tokens.push_back(plain);
    };
    while (i < text.size()) {
        Token tag;
        if (text[i] == '<' && ReadTag(text.substr(i), tag)) {
            flushText(i);
            tokens.push_back(tag);
            i += tag.raw.size();
            textStart = i;
        } else {
            // A '<' that starts no tag stays in the current plain run, as textStart does not move.
            ++i;
        }
    }
    flushText(text.size());
    return tokens;
}

/// Pairs each closing tag with the innermost open tag, if that is of its kind.
void PairTags(std::vector<Token>& tokens) {
    // Holds the indices of tags still open. In "<b><i>x</b></i>" the </b> meets <i> on top and
    // stays unpaired, then </i> pairs with <i>; the result is a plain "<b>" followed by "x</b>" in
    // italics.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].paired = t.paired = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextSpan>& spans, std::string_view text, const TextSpan& style) {
    if (text.empty()) return;
    if (!spans.empty()) {
        TextSpan& last = spans.back();
        // Tags around nothing leave equal neighbours: "a<b></b>c" becomes the single span "ac".
        if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
            last.size == style.size) {
            last.text += text;
            return;
        }
    }
    TextSpan span = style;
    span.text = std::string(text);
    spans.push_back(std::move(span));
}

} // namespace

bool ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        std::uint32_t v = 0;
        auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // Catches a bad digit late in the string, where from_chars stops early but reports no
        // error.
        if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
        // Six digits get an opaque alpha: ff8000 becomes ff8000ff.
        out = FromRgba(hex.size() == 6 ? (v << 8) | 0xff : v);
        return true;
    }
    for (const NamedColor& c : NAMED_COLORS) {
        if (value == c.name) {
            out = FromRgba(c.rgba);
            return true;
        }
    }
    return false;
}

std::vector<TextSpan> Parse(std::string_view text, const TextSpan& base, bool markup) {
    std::vector<TextSpan> spans;
    if (!markup) {
        Append(spans, text, base);
        return spans;
    }
    std::vector<Token> tokens = Tokenize(text);
    PairTags(tokens);
    // The base style stays at the bottom: only paired closing tags pop, and each has pushed its
    // partner before.
    std::vector<TextSpan> styles{base};
    for (const Token& t : tokens) {
        if (!t.isTag || !t.paired) {
            Append(spans, t.raw, styles.back());
        } else if (t.closing) {
            styles.pop_back();
        } else {
            TextSpan next = styles.back();
            if (t.kind == TagKind::BOLD) next.bold = true;
            if (t.kind == TagKind::ITALIC) next.italic = true;
            if (t.kind == TagKind::SIZE) next.size = t.size;
            // Alpha scales with the base colour's, not the enclosing tag's, so a faded label stays
            // faded and nested colours do not fade further: 0.5 in a base of 0.5 gives 0.25.
            if (t.kind == TagKind::COLOR)
                next.color = {t.color.r, t.color.g, t.color.b, t.color.a * base.color.a};
            styles.push_back(next);
        }
    }
    return spans;
}

} // namespace vx::RichText
