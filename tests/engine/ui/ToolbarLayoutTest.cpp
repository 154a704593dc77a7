#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

UiRect ScreenRect(const RectTransform& r) {
    Vec2 c[4];
    r.ScreenCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The in-level toolbar's layout steps done with the toolkit alone: screen edge
// offset 10, thickness 120, end padding 150, edge paddings 8 (landscape) and 6
// (portrait), buttons 200 long and 100 across. Landscape first, then the device
// turns and the column is replaced by a row in the same frame.
class ToolbarLayoutTest : public UiFixture {
protected:
    ToolbarLayoutTest() {
        SceneObject& canvas = MakeCanvas()->Object();
        bar = MakeRect(canvas, "Toolbar", {1, 0}, {1, 1}, {1, 0.5f});
        bar->Object().AddComponent<Image>();
        for (int i = 0; i < 3; ++i) buttons[i] = MakeRect(bar->Object(), "B" + std::to_string(i));
    }
    void Landscape() {
        auto* g = bar->Object().AddComponent<VerticalLayoutGroup>();
        g->SetChildControlWidth(false), g->SetChildControlHeight(false);
        g->SetChildForceExpandWidth(false), g->SetChildForceExpandHeight(true);
        g->SetPadding({0, -8, 150, 150});
        g->SetChildAlignment(UiAlignment::MIDDLE_RIGHT);
        bar->SetAnchors({1, 0}, {1, 1});
        bar->SetOffsetMin({0, 0}), bar->SetOffsetMax({0, 0});
        bar->SetSizeWithCurrentAnchors(0, 120);
        bar->SetAnchoredPosition({-10, 0});
        for (RectTransform* b : buttons) b->SetSizeWithCurrentAnchors(1, 200), b->SetSizeWithCurrentAnchors(0, 100);
    }
    void Portrait() {
        GetWorld().RemoveNow(bar->GetComponent<VerticalLayoutGroup>());
        auto* g = bar->Object().AddComponent<HorizontalLayoutGroup>();
        g->SetChildControlWidth(false), g->SetChildControlHeight(false);
        g->SetChildForceExpandWidth(true), g->SetChildForceExpandHeight(false);
        g->SetPadding({150, 150, -6, 0});
        g->SetChildAlignment(UiAlignment::UPPER_CENTER);
        bar->SetPivot({0.5f, 1}); // as a scene would author the portrait bar
        bar->SetAnchors({0, 1}, {1, 1});
        bar->SetOffsetMin({0, 0}), bar->SetOffsetMax({0, 0});
        bar->SetSizeWithCurrentAnchors(1, 120);
        bar->SetAnchoredPosition({0, -10});
        for (RectTransform* b : buttons) b->SetSizeWithCurrentAnchors(1, 100), b->SetSizeWithCurrentAnchors(0, 200);
    }
    RectTransform* bar;
    RectTransform* buttons[3];
};

TEST_F(ToolbarLayoutTest, LandscapeColumnThenPortraitRow_placeTheButtonsAsComputedByHand) {
    Landscape();
    // The bar spans x 1790..1910 and the whole height. Cells: (1080 − 300) / 3 = 260,
    // each button 30 into its cell; across, 28 from the bar's left, 8 past its right edge.
    ExpectRect(ScreenRect(*bar), 1790, 0, 120, 1080);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectRect(ScreenRect(*buttons[i]), 1818, 1080 - 180 - 260 * i - 200, 100, 200);
    }

    GetEngine().GetInput().SetScreenSize(1080, 1920);
    Portrait();
    // The bar spans the width, y 1790..1910. Cells of 260 from x 150, buttons 30 into
    // them; across, the top padding of −6 puts the buttons' tops 6 above the bar's.
    ExpectRect(ScreenRect(*bar), 0, 1790, 1080, 120);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectRect(ScreenRect(*buttons[i]), 180 + 260 * i, 1916 - 100, 200, 100);
    }
}

TEST_F(ToolbarLayoutTest, ReversedSiblingOrder_reversesTheRow) {
    GetEngine().GetInput().SetScreenSize(1080, 1920);
    Landscape();
    Portrait();
    // Left-handed: sibling position 2 − i.
    for (int i = 0; i < 3; ++i) buttons[i]->SetSiblingIndex(2 - i);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ScreenRect(*buttons[i]).x, 180 + 260 * (2 - i), 1e-3);
    }
}

} // namespace
} // namespace vx::test
