#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

UiRect ScreenRect(const RectTransform& r) {
    Vec2 c[4];
    r.ScreenCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// A 400 × 300 group in the middle of a 1920 × 1080 canvas (its centre is the
// screen point (960, 540), its top left (760, 690)), padding left 10, right 20,
// top 30, bottom 40, spacing 5, and two children preferring 100 × 50 and 80 × 60.
class LayoutGroupTest : public UiFixture {
protected:
    template <class Group> Group* MakeGroup() {
        SceneObject& canvas = MakeCanvas()->Object();
        group = MakeRect(canvas, "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        auto* g = group->Object().AddComponent<Group>();
        g->SetPadding({10, 20, 30, 40});
        g->SetSpacing(5);
        first = Child("First", 100, 50);
        second = Child("Second", 80, 60);
        return g;
    }
    RectTransform* Child(const std::string& name, float w, float h) {
        RectTransform* r = MakeRect(group->Object(), name);
        auto* e = r->Object().AddComponent<LayoutElement>();
        e->SetPreferredWidth(w);
        e->SetPreferredHeight(h);
        return r;
    }
    RectTransform* group = nullptr;
    RectTransform* first = nullptr;
    RectTransform* second = nullptr;
};

struct AlignmentCase {
    UiAlignment alignment;
    float firstX, firstY, secondX, secondY; // lower-left corners on screen
};

class VerticalAlignment : public LayoutGroupTest, public ::testing::WithParamInterface<AlignmentCase> {};

// Column: 185 of the 300 are used (30 + 50 + 5 + 60 + 40), leaving 115 to share
// above and below; across, the first child leaves 400 − 30 − 100 = 270 and the
// second 290 to share left and right.
TEST_P(VerticalAlignment, ChildAlignment_placesTheColumnAndEachChildInItsRow) {
    auto* g = MakeGroup<VerticalLayoutGroup>();
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    g->SetChildAlignment(GetParam().alignment);
    ExpectRect(ScreenRect(*first), GetParam().firstX, GetParam().firstY, 100, 50);
    ExpectRect(ScreenRect(*second), GetParam().secondX, GetParam().secondY, 80, 60);
}

INSTANTIATE_TEST_SUITE_P(
    NinePlaces, VerticalAlignment,
    ::testing::Values(AlignmentCase{UiAlignment::UPPER_LEFT, 770, 610, 770, 545},
                      AlignmentCase{UiAlignment::UPPER_CENTER, 905, 610, 915, 545},
                      AlignmentCase{UiAlignment::UPPER_RIGHT, 1040, 610, 1060, 545},
                      AlignmentCase{UiAlignment::MIDDLE_LEFT, 770, 552.5f, 770, 487.5f},
                      AlignmentCase{UiAlignment::MIDDLE_CENTER, 905, 552.5f, 915, 487.5f},
                      AlignmentCase{UiAlignment::MIDDLE_RIGHT, 1040, 552.5f, 1060, 487.5f},
                      AlignmentCase{UiAlignment::LOWER_LEFT, 770, 495, 770, 430},
                      AlignmentCase{UiAlignment::LOWER_CENTER, 905, 495, 915, 430},
                      AlignmentCase{UiAlignment::LOWER_RIGHT, 1040, 495, 1060, 430}));

// Row with force expand width: preferred 30 + 100 + 5 + 80 = 215 of 400; the
// 185 left over go half and half (both count as flexible 1): 192.5 and 172.5.
// Across, middle alignment: each child keeps its preferred height, centred in
// the 230 inside the padding.
TEST_F(LayoutGroupTest, HorizontalForceExpand_sharesTheRoomLeftAmongTheChildren) {
    auto* g = MakeGroup<HorizontalLayoutGroup>();
    g->SetChildForceExpandWidth(true);
    g->SetChildForceExpandHeight(false);
    g->SetChildAlignment(UiAlignment::MIDDLE_CENTER);
    ExpectRect(ScreenRect(*first), 770, 520, 192.5f, 50);
    ExpectRect(ScreenRect(*second), 967.5f, 515, 172.5f, 60);
    // Force expand height as well: both fill the 230 between the paddings.
    g->SetChildForceExpandHeight(true);
    ExpectRect(ScreenRect(*first), 770, 430, 192.5f, 230);
}

// Less room than preferred: sizes move from minimum towards preferred in proportion.
TEST_F(LayoutGroupTest, HorizontalTooNarrow_shrinksChildrenBetweenMinimumAndPreferred) {
    auto* g = MakeGroup<HorizontalLayoutGroup>();
    g->SetChildForceExpandWidth(false);
    first->GetComponent<LayoutElement>()->SetMinWidth(50);
    second->GetComponent<LayoutElement>()->SetMinWidth(40);
    group->SetSizeDelta({160, 300});
    // min 30 + 50 + 5 + 40 = 125, preferred 215; (160 − 125) / 90 of the way.
    const float t = 35.0f / 90.0f;
    EXPECT_NEAR(first->Rect().width, 50 + 50 * t, 1e-3);
    EXPECT_NEAR(second->Rect().width, 40 + 40 * t, 1e-3);
}

// The landscape toolbar: a column whose children keep their own size, expanded
// along it (cells of 120), aligned middle right, with a negative padding on the
// right that lets the buttons reach 10 past the group's edge.
TEST_F(LayoutGroupTest, UncontrolledChildren_sitInTheirCellsByAlignmentAndNegativePadding) {
    SceneObject& canvas = MakeCanvas()->Object();
    auto* bar = MakeRect(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 400});
    auto* g = bar->Object().AddComponent<VerticalLayoutGroup>();
    g->SetChildControlWidth(false);
    g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(true);
    g->SetPadding({0, -10, 20, 20});
    g->SetChildAlignment(UiAlignment::MIDDLE_RIGHT);
    RectTransform* buttons[3];
    for (int i = 0; i < 3; ++i)
        buttons[i] = MakeRect(bar->Object(), "B" + std::to_string(i), {}, {}, {}, {}, {60, 80});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Top of the bar at 740; cells start 20 down, each 120 high, the button 20 into its cell.
        ExpectRect(ScreenRect(*buttons[i]), 960, 740 - 40 - 120 * i - 80, 60, 80);
    }
}

TEST_F(LayoutGroupTest, IgnoreLayoutAndInactiveChildren_takeNoPlace) {
    auto* g = MakeGroup<VerticalLayoutGroup>();
    g->SetChildForceExpandHeight(false);
    first->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    first->SetAnchoredPosition({0, 0});
    // The second child is now first in the column.
    EXPECT_NEAR(ScreenRect(*second).y, 690 - 30 - 60, 1e-3);
    first->GetComponent<LayoutElement>()->SetIgnoreLayout(false);
    first->Object().SetActive(false);
    EXPECT_NEAR(ScreenRect(*second).y, 690 - 30 - 60, 1e-3);
    first->Object().SetActive(true);
    EXPECT_NEAR(ScreenRect(*second).y, 690 - 30 - 50 - 5 - 60, 1e-3);
}

// As the toolbar does on rotation: the vertical group is removed at once and a
// horizontal one added in its place, and the same frame reads the new layout.
TEST_F(LayoutGroupTest, GroupReplacedByTheOtherKind_laysOutAsTheNewKindAtOnce) {
    auto* vertical = MakeGroup<VerticalLayoutGroup>();
    vertical->SetChildForceExpandHeight(false);
    EXPECT_NEAR(ScreenRect(*second).x, 770, 1e-3);
    GetWorld().RemoveNow(vertical);
    auto* horizontal = group->Object().AddComponent<HorizontalLayoutGroup>();
    horizontal->SetPadding({10, 20, 30, 40});
    horizontal->SetSpacing(5);
    horizontal->SetChildForceExpandWidth(false);
    horizontal->SetChildForceExpandHeight(false);
    EXPECT_EQ(group->Object().GetComponent<VerticalLayoutGroup>(), nullptr);
    ExpectRect(ScreenRect(*second), 770 + 100 + 5, 690 - 30 - 60, 80, 60);
    Driver().Frame();
    ExpectRect(ScreenRect(*second), 770 + 100 + 5, 690 - 30 - 60, 80, 60);
}

// A column of labels fitted to its content: its height follows the text, which
// wraps at the column's width (letters 10 wide at size 20, lines 20 high).
TEST_F(LayoutGroupTest, ContentSizeFitter_growsAColumnWithItsWrappedLabel) {
    SceneObject& canvas = MakeCanvas()->Object();
    auto* box = MakeRect(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {210, 0});
    auto* g = box->Object().AddComponent<VerticalLayoutGroup>();
    g->SetPadding({5, 5, 10, 10});
    box->Object().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PREFERRED_SIZE);
    auto* label = MakeRect(box->Object(), "Label")->Object().AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("one two");
    EXPECT_FLOAT_EQ(box->Rect().height, 20 + 20);
    label->SetText("one two three four five six"); // 27 letters: 20 per line of 200
    EXPECT_FLOAT_EQ(box->Rect().height, 20 + 40);
    label->SetText("one two three four five six seven eight nine ten eleven");
    EXPECT_FLOAT_EQ(box->Rect().height, 20 + 60);
}

} // namespace
} // namespace vx::test
