/*
 * Breaks styled spans into lines in three stages. Split cuts the spans into words, runs of spaces
 * and newlines; Build measures these and decides where lines break; LineBuilder collects the
 * pieces, and its Finish sets the vertical positions once the contents of each line are known.
 * Pieces keep the index of their span, so the result is only meaningful beside the same span list.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace vx::TextLayout {
namespace {

enum class AtomKind { WORD, SPACE, NEWLINE };

// A run of one kind inside a single span. The width stays 0 until Build measures it.
struct Atom {
    AtomKind kind;
    std::size_t span;
    std::string text;
    float width = 0;
};

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so the letter
    // takes two bytes.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1; // a stray byte counts alone
}

// Runs end at span borders, so a word styled in two parts gives two WORD atoms in a row. "ab  c"
// in one span gives a word, one space atom of two characters and a word.
std::vector<Atom> Split(const std::vector<TextSpan>& spans) {
    std::vector<Atom> atoms;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& t = spans[s].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({AtomKind::NEWLINE, s, "\n"});
                ++i;
                continue;
            }
            const bool space = t[i] == ' ' || t[i] == '\t';
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ' || t[j] == '\t') == space)
                ++j;
            atoms.push_back({space ? AtomKind::SPACE : AtomKind::WORD, s, t.substr(i, j - i)});
            i = j;
        }
    }
    return atoms;
}

// Appends to the last line only. It keeps references to the spans, family and base span, which
// must outlive it.
class LineBuilder {
public:
    LineBuilder(const std::vector<TextSpan>& spans, FontService* fonts, const std::string& family,
                float lineSpacing, const TextSpan& base)
        : spans_(spans), fonts_(fonts), family_(family), lineSpacing_(lineSpacing), base_(base) {
        // There is always a last line to add to, and empty text still gives one line with the base
        // span's height.
        block_.lines.emplace_back();
    }

    float Measure(const std::string& text, std::size_t span) const {
        return fonts_ ? fonts_->Measure(text, StyleOf(spans_[span], family_)) : 0;
    }
    float LineWidth() const { return block_.lines.back().width; }
    bool LineEmpty() const { return block_.lines.back().pieces.empty(); }

    void Add(const std::string& text, std::size_t span, float width) {
        TextLine& line = block_.lines.back();
        // Joins neighbours from the same span, so a line holds one piece for each unbroken stretch
        // of a span. Its width is the sum of the parts as measured separately.
        if (!line.pieces.empty() && line.pieces.back().span == span) {
            line.pieces.back().text += text;
            line.pieces.back().width += width;
        } else {
            // The line's width so far is the new piece's x, so it must be read before the width
            // grows.
            line.pieces.push_back({text, span, line.width, width});
        }
        line.width += width;
    }
    void NewLine() { block_.lines.emplace_back(); }

    // Call once, at the end: it moves the block out of the builder.
    TextBlock Finish() {
        float top = 0;
        for (TextLine& line : block_.lines) {
            // A line's height follows its largest text; an empty line keeps the base size.
            FontMetrics m = line.pieces.empty() ? Metrics(base_) : FontMetrics{};
            for (const TextPiece& p : line.pieces) {
                FontMetrics pm = Metrics(spans_[p.span]);
                m.ascent = std::max(m.ascent, pm.ascent);
                m.lineSkip = std::max(m.lineSkip, pm.lineSkip);
            }
            line.top = top;
            line.ascent = m.ascent;
            // Only the line skip is multiplied: a skip of 20 at spacing 1.5 gives 30, so the next
            // line's top is 30 lower, while the ascent is unchanged.
            line.height = m.lineSkip * lineSpacing_;
            top += line.height;
            block_.width = std::max(block_.width, line.width);
        }
        block_.height = top;
        return std::move(block_);
    }

private:
    FontMetrics Metrics(const TextSpan& span) const {
        return fonts_ ? fonts_->Metrics(StyleOf(span, family_)) : FontMetrics{};
    }

    const std::vector<TextSpan>& spans_;
    FontService* fonts_;
    const std::string& family_;
    float lineSpacing_;
    const TextSpan& base_;
    TextBlock block_;
};

/// Breaks a word that is wider than a whole line between its letters.
void AddBrokenWord(LineBuilder& lines, const Atom& word, float maxWidth) {
    std::size_t i = 0;
    while (i < word.text.size()) {
        std::size_t n = Utf8Length(static_cast<unsigned char>(word.text[i]));
        std::string letter = word.text.substr(i, n);
        float w = lines.Measure(letter, word.span);
        // An empty line takes its letter even if that is too wide, so no blank lines pile up. With
        // letters 10 wide and a limit of 25, each line gets two.
        if (!lines.LineEmpty() && lines.LineWidth() + w > maxWidth) lines.NewLine();
        lines.Add(letter, word.span, w);
        i += n;
    }
}

} // namespace

FontStyle StyleOf(const TextSpan& span, const std::string& family, float scale) {
    FontStyle style;
    style.family = family;
    // Rounds to whole pixels, at least 1: size 14 at scale 1.5 gives 21, and at scale 0.02 gives 1
    // instead of 0.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(span.size * scale)));
    style.bold = span.bold;
    style.italic = span.italic;
    return style;
}

TextBlock Build(const std::vector<TextSpan>& spans, FontService* fonts, const std::string& family,
                float maxWidth, float lineSpacing, const TextSpan& base) {
    std::vector<Atom> atoms = Split(spans);
    LineBuilder lines(spans, fonts, family, lineSpacing, base);
    std::size_t i = 0;
    while (i < atoms.size()) {
        if (atoms[i].kind == AtomKind::NEWLINE) {
            lines.NewLine();
            ++i;
            continue;
        }
        // Spaces before the next word, then the word (its parts may come from several spans).
        std::vector<Atom*> spaces, word;
        while (i < atoms.size() && atoms[i].kind == AtomKind::SPACE)
            spaces.push_back(&atoms[i++]);
        while (i < atoms.size() && atoms[i].kind == AtomKind::WORD)
            word.push_back(&atoms[i++]);
        float spaceWidth = 0, wordWidth = 0;
        // Stores each atom's width as well as adding it up, so that Add needs no second
        // measurement.
        for (Atom* a : spaces)
            spaceWidth += a->width = lines.Measure(a->text, a->span);
        for (Atom* a : word)
            wordWidth += a->width = lines.Measure(a->text, a->span);
        // With a limit of 100, a line at 60, a space of 5 and a word of 40 make 105, so the word
        // starts a new line. With NO_WRAP the limit is infinite and this never holds. Spaces with
        // no word after them stay on the line, even past the limit.
        if (!word.empty() && !lines.LineEmpty() && lines.LineWidth() + spaceWidth + wordWidth > maxWidth) {
            lines.NewLine(); // the spaces at the break are dropped
        } else {
            for (Atom* a : spaces)
                lines.Add(a->text, a->span, a->width);
        }
        for (Atom* a : word) {
            if (lines.LineEmpty() && wordWidth > maxWidth)
                AddBrokenWord(lines, *a, maxWidth);
            else
                lines.Add(a->text, a->span, a->width);
        }
    }
    return lines.Finish();
}

} // namespace vx::TextLayout
