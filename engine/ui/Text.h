#pragma once
// A text label: a string set in a font at a size and colour, placed in the
// rectangle by one of nine alignments, wrapped at the rectangle's width or
// running past it, lines that do not fit in the height cut off or not, and the
// line spacing as a multiple of the font's line height. With rich text on, the
// markup of RichText.h styles parts of the text; broken tags show as written.
//
// Layout: prefers the width of the unwrapped text and the height of the text
// wrapped at the rectangle's current width, so a label in a layout group or
// with a size fitter grows with its text.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiAlignment.h"

namespace vx {

template <class T> class TypeBuilder;

class Text : public Component, public Graphic, public LayoutSource {
    VX_COMPONENT(Text, Component)
public:
    enum class Style { NORMAL, BOLD, ITALIC, BOLD_AND_ITALIC };
    enum class HorizontalOverflow { WRAP, OVERFLOW };
    enum class VerticalOverflow { TRUNCATE, OVERFLOW };

    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::string& Font() const { return font_; }
    void SetFont(std::string family);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Style FontStyleOf() const { return fontStyle_; }
    void SetFontStyle(Style style);
    UiAlignment Alignment() const { return alignment_; }
    void SetAlignment(UiAlignment alignment) { alignment_ = alignment; }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow overflow) { verticalOverflow_ = overflow; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);

    /// The text set into lines at `width` (TextLayout::NO_WRAP: unwrapped), in canvas units.
    const TextBlock& Layout(float width) const;

    // Graphic
    Component& GraphicComponent() override { return *this; }
    void Paint(UiPainter& painter, const RectTransform& rect, float alpha) override;

    // LayoutSource
    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

    static void Describe(TypeBuilder<Text>& t);

private:
    TextSpan BaseSpan() const;
    float WrapWidth(const RectTransform& rect) const;
    void Changed();

    std::string text_;
    std::string font_ = "DejaVuSans";
    int fontSize_ = 14;
    Style fontStyle_ = Style::NORMAL;
    UiAlignment alignment_ = UiAlignment::UPPER_LEFT;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::WRAP;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::TRUNCATE;
    float lineSpacing_ = 1;
    bool richText_ = true;

    // Cached: the spans of the text, and the last two blocks (wrapped and unwrapped).
    mutable bool spansValid_ = false;
    mutable Color spansColor_;
    mutable std::vector<TextSpan> spans_;
    struct CachedBlock {
        bool valid = false;
        float width = 0;
        TextBlock block;
    };
    mutable CachedBlock wrapped_, unwrapped_;
};

template <> struct UiEnumNames<Text::Style> {
    static constexpr const char* NAMES[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
};
template <> struct UiEnumNames<Text::HorizontalOverflow> {
    static constexpr const char* NAMES[] = {"Wrap", "Overflow"};
};
template <> struct UiEnumNames<Text::VerticalOverflow> {
    static constexpr const char* NAMES[] = {"Truncate", "Overflow"};
};

} // namespace vx
