#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/toolbar/ToolbarScene.h"

namespace vx::test {
namespace {

// The shipped toolbar on a level's canvas: button length 170 along the toolbar
// and 116 across it; 10 shorter on screens longer than 2 : 1, 15 longer on
// screens squarer than 3 : 2, in both orientations. Portrait halves the height
// in whole pixels: 1080 × 2161 is not longer than 2 : 1, 1079 × 2161 is.
TEST(ToolbarLayout, ButtonLengthsByScreenShape) {
    struct Case {
        int width, height;
        float length;
    };
    for (Case c : {Case{1920, 1080, 170}, Case{2400, 1080, 160}, Case{1440, 1080, 185}, Case{2160, 1080, 170},
                   Case{1080, 1920, 170}, Case{1080, 2400, 160}, Case{1080, 1440, 185}, Case{1080, 2161, 170},
                   Case{1079, 2161, 160}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ToolbarSceneOptions o;
        o.width = c.width, o.height = c.height;
        ToolbarScene s(o);
        const bool landscape = c.width >= c.height;
        EXPECT_EQ(dynamic_cast<VerticalLayoutGroup*>(s.layout->layoutGroup.Get()) != nullptr, landscape);
        EXPECT_EQ(s.toolbarObject->GetComponents<LayoutGroup>().size(), 1u);
        for (const Ref<ToolbarButton>& b : s.layout->buttons) {
            const UiRect r = b->rect->Rect();
            EXPECT_FLOAT_EQ(landscape ? r.height : r.width, c.length);
            EXPECT_FLOAT_EQ(landscape ? r.width : r.height, 116);
            // End caps along the button's length only.
            EXPECT_EQ(b->verticalEnds[0]->ActiveSelf(), landscape);
            EXPECT_EQ(b->horizontalEnds[0]->ActiveSelf(), !landscape);
        }
    }
}

// Right-handed landscape: the toolbar stands at the right edge, buttons in
// order from the top, the menu button at the top right corner and help at the
// bottom right, the upgrade bar's strip ending short of the toolbar. Confirming
// "LeftHandToolbar" moves it all to the left at once; in portrait the row then
// runs in reverse order and the end buttons swap corners.
TEST(ToolbarLayout, LeftHandedSwitch_movesToolbarStripsAndEndButtons) {
    ToolbarScene s;
    auto* strip = s.bar->GetComponent<RectTransform>();
    const float stripHeight = strip->Rect().height;
    UiRect bar = ToolbarScene::ScreenRect(*s.toolbarObject);
    EXPECT_NEAR(bar.x + bar.width, 1920 + 20, 1e-3); // 20 of its rounded edge off the screen
    EXPECT_GT(ToolbarScene::Centre(s.pause->Object()).y, ToolbarScene::Centre(s.zoom->Object()).y);
    EXPECT_FLOAT_EQ(strip->OffsetMax().x, -150);
    EXPECT_FLOAT_EQ(strip->OffsetMin().x, 0);
    auto* menuRect = s.menuButton->rect.Get();
    EXPECT_EQ(menuRect->AnchorMin(), Vec2(1, 1));
    EXPECT_EQ(menuRect->AnchoredPosition(), Vec2(-92, -92));
    EXPECT_EQ(s.menuButton->icon->OffsetMin(), Vec2(26, 26));
    EXPECT_EQ(s.menuButton->icon->OffsetMax(), Vec2(-30, -30));
    EXPECT_EQ(s.help->rect->AnchorMin(), Vec2(1, 0));
    EXPECT_EQ(s.help->rect->AnchoredPosition(), Vec2(-92, 92));
    EXPECT_EQ(s.help->icon->OffsetMin(), Vec2(26, 30));
    EXPECT_EQ(s.help->icon->OffsetMax(), Vec2(-30, -26));
    EXPECT_TRUE(s.help->verticalEnds[0]->ActiveSelf());
    EXPECT_FALSE(s.help->horizontalEnds[0]->ActiveSelf());

    s.save->SetOption(ToolbarLayout::LEFT_HAND_OPTION, true, false);
    s.options->Confirm();
    s.Driver().Frame();
    EXPECT_TRUE(s.layout->leftHanded);
    bar = ToolbarScene::ScreenRect(*s.toolbarObject);
    EXPECT_NEAR(bar.x, -20, 1e-3);
    EXPECT_FLOAT_EQ(strip->OffsetMin().x, 150);
    EXPECT_FLOAT_EQ(strip->OffsetMax().x, 0);
    EXPECT_FLOAT_EQ(strip->Rect().height, stripHeight); // only its ends move
    EXPECT_EQ(menuRect->AnchorMin(), Vec2(0, 1));
    EXPECT_EQ(menuRect->AnchoredPosition(), Vec2(92, -92));
    EXPECT_EQ(s.menuButton->icon->OffsetMin(), Vec2(30, 26));
    EXPECT_EQ(s.menuButton->icon->OffsetMax(), Vec2(-26, -30));
    EXPECT_EQ(s.help->icon->OffsetMin(), Vec2(30, 30));
    EXPECT_EQ(s.help->icon->OffsetMax(), Vec2(-26, -26));
    EXPECT_GT(ToolbarScene::Centre(s.pause->Object()).y, ToolbarScene::Centre(s.zoom->Object()).y);

    // The device turns: the row along the top, reversed, end buttons swapped.
    s.GetEngine().GetInput().SetScreenSize(1080, 1920);
    s.layout->Resize();
    s.Driver().Frame();
    bar = ToolbarScene::ScreenRect(*s.toolbarObject);
    EXPECT_NEAR(bar.y + bar.height, 1920 + 20, 1e-3);
    EXPECT_NEAR(bar.width, 1080, 1e-3);
    EXPECT_GT(ToolbarScene::Centre(s.pause->Object()).x, ToolbarScene::Centre(s.zoom->Object()).x);
    EXPECT_EQ(menuRect->AnchorMin(), Vec2(1, 1));
    EXPECT_EQ(s.help->rect->AnchorMin(), Vec2(0, 1));
    EXPECT_TRUE(s.help->horizontalEnds[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(strip->OffsetMin().x, 0);
    EXPECT_FLOAT_EQ(strip->OffsetMax().x, 0);

    s.save->SetOption(ToolbarLayout::LEFT_HAND_OPTION, false, false);
    s.options->Confirm();
    s.Driver().Frame();
    EXPECT_LT(ToolbarScene::Centre(s.pause->Object()).x, ToolbarScene::Centre(s.zoom->Object()).x);
    EXPECT_EQ(menuRect->AnchorMin(), Vec2(0, 1));
    EXPECT_EQ(s.help->rect->AnchorMin(), Vec2(1, 1));
}

} // namespace
} // namespace vx::test
