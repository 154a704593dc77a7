/*
 * Checks how markup strings split into styled spans and how a label measures and breaks its text.
 * The parse table runs markup through the parser with one base style and compares the whole list
 * of spans. The label tests build a text object on a canvas, then ask for its preferred size or
 * its lines. The fixture's font makes letters half the font size wide, so expected sizes come from
 * counting letters.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RED{1, 0, 0, 1};
// The named colour green is half intensity, as in CSS, not a full {0, 1, 0}.
constexpr Color GREEN{0, 128 / 255.0f, 0, 1};

// The defaults equal the base style of the parse test, so an expected span states only what its
// tags change.
TextSpan Span(std::string text, Color color = WHITE, bool bold = false, bool italic = false,
              float size = 14) {
    TextSpan s;
    s.text = std::move(text), s.color = color, s.bold = bold, s.italic = italic, s.size = size;
    return s;
}

struct RichCase {
    const char* name;
    const char* markup;
    std::vector<TextSpan> spans;
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, SplitsIntoStyledSpans) {
    TextSpan base = Span("");
    EXPECT_EQ(RichText::Parse(GetParam().markup, base), GetParam().spans);
}

// Tags that are unknown, unpaired or carry a bad value stay in the text. In "crossed" the italic
// pair matches and takes the closing bold tag as text, which leaves the opening bold tag without a
// partner, as a plain span.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        RichCase{"plain", "no tags", {Span("no tags")}},
        RichCase{"bold", "a <b>b</b> c", {Span("a "), Span("b", WHITE, true), Span(" c")}},
        RichCase{"nested", "<b>x<i>y</i></b>", {Span("x", WHITE, true), Span("y", WHITE, true, true)}},
        RichCase{"colorByName", "<color=red>hot</color>", {Span("hot", RED)}},
        RichCase{"colorByNameGreen", "<color=green>go</color>", {Span("go", GREEN)}},
        RichCase{"colorHex", "<color=#ff0000>hot</color>", {Span("hot", RED)}},
        RichCase{"colorHexAlpha", "<color=#ff000080>dim</color>", {Span("dim", {1, 0, 0, 128 / 255.0f})}},
        RichCase{"size", "<size=30>big</size>", {Span("big", WHITE, false, false, 30)}},
        RichCase{"allNested",
                 "<color=red><b>A<size=20><i>B</i></size></b></color>",
                 {Span("A", RED, true), Span("B", RED, true, true, 20)}},
        RichCase{"unknownTag", "<u>x</u>", {Span("<u>x</u>")}},
        RichCase{"unclosed", "<b>never closed", {Span("<b>never closed")}},
        RichCase{"strayClose", "text</i>", {Span("text</i>")}},
        RichCase{"badColor", "<color=nocolour>x</color>", {Span("<color=nocolour>x</color>")}},
        RichCase{"badHex", "<color=#12345>x</color>", {Span("<color=#12345>x</color>")}},
        RichCase{"badSize", "<size=-3>x</size>", {Span("<size=-3>x</size>")}},
        RichCase{"crossed", "<b><i>x</b></i>", {Span("<b>"), Span("x</b>", WHITE, false, true)}},
        RichCase{"lonelyBracket", "a < b > c <", {Span("a < b > c <")}}, RichCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, MarkupOff_keepsTagsAsText) {
    EXPECT_EQ(RichText::Parse("<b>x</b>", Span(""), false), (std::vector<TextSpan>{Span("<b>x</b>")}));
}

class TextTest : public UiFixture {
protected:
    // Anchors that meet in one point make the size delta the real size. The height of 50 does not
    // limit the preferred height, which reaches 60 below.
    Text* Label(float width, const std::string& text) {
        SceneObject& canvas = MakeCanvas()->Object();
        auto* r = MakeRect(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 50});
        auto* t = r->Object().AddComponent<Text>();
        t->SetFontSize(20); // letters 10 wide, lines 20 high
        t->SetText(text);
        return t;
    }
};

// At a fixed width of 100 (ten letters a line) the preferred height follows the line count.
TEST_F(TextTest, PreferredHeight_growsWithTheTextAtAFixedWidth) {
    Text* t = Label(100, "");
    struct Case {
        const char* text;
        float height;
    };
    // "short text" is the edge case: ten letters fill the 100 exactly and still fit. The five
    // words break as "one two", "three four" and "five".
    for (const Case& c : {Case{"short", 20}, Case{"short text", 20}, Case{"short text grows", 40},
                          Case{"one two three four five", 60}, Case{"line\nbreak", 40}}) {
        SCOPED_TRACE(c.text);
        t->SetText(c.text);
        EXPECT_FLOAT_EQ(t->PreferredSize(1), c.height);
    }
    // The preferred width is the unwrapped width.
    t->SetText("one two three");
    EXPECT_FLOAT_EQ(t->PreferredSize(0), 130);
}

TEST_F(TextTest, LongWord_breaksBetweenLettersAndMarkupDoesNotCountAsText) {
    Text* t = Label(100, "abcdefghijklmnopqrstuvwxy");
    EXPECT_FLOAT_EQ(t->PreferredSize(1), 60); // 10 + 10 + 5 letters
    t->SetText("<b>bold</b> <color=red>red</color>");
    // Only "bold red" counts: 8 characters of 10, the space included.
    EXPECT_FLOAT_EQ(t->PreferredSize(0), 80);
    EXPECT_EQ(t->Layout(TextLayout::NO_WRAP).lines.size(), 1u);
}

TEST_F(TextTest, SizeTag_makesItsLineTaller) {
    Text* t = Label(400, "small <size=40>BIG</size>\nsmall");
    const TextBlock& block = t->Layout(400);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_FLOAT_EQ(block.lines[0].height, 40);
    EXPECT_FLOAT_EQ(block.lines[1].height, 20);
    t->SetLineSpacing(1.5f);
    // The spacing scales both line heights: (40 + 20) × 1.5.
    EXPECT_FLOAT_EQ(t->PreferredSize(1), 90);
}

TEST_F(TextTest, Overflow_doesNotWrap) {
    Text* t = Label(100, "one two three four");
    t->SetHorizontalOverflow(Text::HorizontalOverflow::OVERFLOW);
    // Wrapped at 100, these 18 letters would need two lines and a height of 40.
    EXPECT_FLOAT_EQ(t->PreferredSize(1), 20);
}

} // namespace
} // namespace vx::test
