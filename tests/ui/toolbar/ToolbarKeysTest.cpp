#include <gtest/gtest.h>

#include "engine/platform/Keyboard.h"
#include "game/ui/bars/BlueprintToggles.h"
#include "tests/ui/toolbar/ToolbarScene.h"

namespace vx::test {
namespace {

// The desktop shortcuts reach the same controls as touches, with their rules.
class ToolbarKeys : public ::testing::Test {
protected:
    ToolbarScene s;
    void Key(Key key) {
        s.Driver().Keys().Press(key);
        s.Driver().Frame();
        s.Driver().Keys().Release(key);
        s.Driver().Frame();
    }
    std::uint64_t Steps() { return s.GetTime().StepCount(); }
};

TEST_F(ToolbarKeys, SpaceStepAndHeldFastForward) {
    Key(Key::SPACE);
    EXPECT_EQ(s.GetTime().TimeScale(), 0);
    EXPECT_TRUE(s.level->pauseIcon->ActiveSelf());
    auto before = Steps();
    Key(Key::S); // one step while paused
    s.Driver().Frames(3);
    EXPECT_EQ(Steps(), before + 2);
    EXPECT_EQ(s.GetTime().TimeScale(), 0);
    s.Driver().Keys().Press(Key::F); // ignored while paused
    s.Driver().Frame();
    EXPECT_EQ(s.GetTime().TimeScale(), 0);
    s.Driver().Keys().Release(Key::F);
    s.Driver().Frame();
    Key(Key::SPACE);
    EXPECT_EQ(s.GetTime().TimeScale(), 1);

    s.Driver().Keys().Press(Key::F);
    s.Driver().Frames(2);
    EXPECT_EQ(s.GetTime().TimeScale(), 4);
    EXPECT_EQ(s.MenuClip(), s.sounds->testSpeedUp);
    Key(Key::SPACE); // pause is ignored during fast-forward
    EXPECT_EQ(s.GetTime().TimeScale(), 4);
    s.Driver().Keys().Release(Key::F);
    s.Driver().Frames(2); // back to normal speed at the end of the next step
    EXPECT_EQ(s.GetTime().TimeScale(), 1);
    EXPECT_FALSE(s.level->speedUpIcon->ActiveSelf());
}

TEST_F(ToolbarKeys, DigitsEscapeAndZoom_respectFocus) {
    auto* toggles = s.bar->GetComponent<BlueprintToggles>();
    Key(Key::DIGIT_2);
    EXPECT_EQ(toggles->BlueprintSelected(), 1);
    Key(Key::DIGIT_1);
    EXPECT_EQ(toggles->BlueprintSelected(), 0);
    Key(Key::DIGIT_7); // no seventh toggle shown: nothing happens
    EXPECT_EQ(toggles->BlueprintSelected(), 0);

    s.Driver().SetScrollWheel(-1);
    s.Driver().Frame();
    EXPECT_TRUE(s.zoom->AtLast());
    Key(Key::MINUS); // nothing farther than the whole level
    EXPECT_TRUE(s.zoom->AtLast());
    Key(Key::PLUS);
    EXPECT_EQ(s.zoom->zoomScale, 0);
    Key(Key::MINUS);
    Key(Key::PLUS); // from the middle straight to the close-up
    EXPECT_EQ(s.zoom->zoomScale, 0);

    Key(Key::ESCAPE);
    EXPECT_EQ(s.menu->opened, 1);
    s.level->LoseFocus();
    Key(Key::ESCAPE);
    Key(Key::SPACE);
    s.Driver().SetScrollWheel(-1);
    s.Driver().Frame();
    EXPECT_EQ(s.menu->opened, 1);
    EXPECT_EQ(s.zoom->zoomScale, 0);
    EXPECT_FALSE(s.level->pauseIcon->ActiveSelf());
}

} // namespace
} // namespace vx::test
