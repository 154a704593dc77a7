#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/blueprints/SecurityBlueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/ui/bars/CommandButton.h"
#include "game/ui/bars/CommandButtons.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// A command-mode level with the shipped bar: the security blueprint comes out
// of the generator after half a second and walks right along a corridor.
std::string CommandLevel(int commands) {
    return R"({"kind": "level", "version": 1, "controls": "command", "securityCommands": )" +
           std::to_string(commands) + R"(, "firstBlueprintDelay": 0.5,
        "tiles": ["##############", "#............#", "#G..........E#", "##############"]})";
}

class CommandButtonsTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void Open(int commands) {
        const auto [width, height] = GetParam();
        run = std::make_unique<LevelHarness>(RealBars{width, height}, CommandLevel(commands));
        ASSERT_TRUE(run->Loaded()) << (run->Problems().empty() ? "" : run->Problems()[0]);
        run->Steps(1);
        bar = run->Find<CommandButtons>();
        ASSERT_NE(bar, nullptr);
    }
    /// The command buttons still in the scene.
    std::vector<CommandButton*> Remaining() {
        std::vector<CommandButton*> out;
        for (CommandButton* c : bar->Object().GetComponentsInChildren<CommandButton>(true))
            out.push_back(c);
        return out;
    }
    SecurityBlueprint* Security() {
        Generator* g = &run->GetGenerator();
        return g ? g->Object().GetComponentInChildren<SecurityBlueprint>() : nullptr;
    }
    static bool Live(const CommandButton* c) { return c->button->Interactable(); }
    static bool Glow(const CommandButton* c) { return c->glowImage->Object().ActiveSelf(); }

    std::unique_ptr<LevelHarness> run;
    CommandButtons* bar = nullptr;
};

TEST_P(CommandButtonsTest, TwoCommands_jumpAndLaunchRemainOnALandscapeStrip) {
    Open(2);
    const std::vector<CommandButton*> left = Remaining();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->commandIndex, 0);
    EXPECT_EQ(left[1]->commandIndex, 1);
    for (const CommandButton* c : left) {
        EXPECT_FALSE(Live(c)); // until the security blueprint is out
        EXPECT_FALSE(Glow(c));
    }
    // Both orientations take the landscape height (the strip's portrait height is 196).
    EXPECT_FLOAT_EQ(bar->GetComponent<RectTransform>()->Rect().height, 176);
}

TEST_P(CommandButtonsTest, ACommand_locksTheBarWithItsGlowUntilTheNextDecision) {
    Open(2);
    ASSERT_LT(run->StepsUntil([&] { return Security() && Live(Remaining()[0]); }), 500);
    CommandButton* jump = Remaining()[0];
    CommandButton* launch = Remaining()[1];
    EXPECT_TRUE(Live(launch));

    run->Tap(*jump);
    EXPECT_TRUE(Security()->jumping);
    EXPECT_TRUE(Glow(jump));
    EXPECT_FALSE(Glow(launch));
    EXPECT_FALSE(Live(jump));
    EXPECT_FALSE(Live(launch));
    EXPECT_EQ(run->Sounds().overlays, std::vector<std::string>{"menuSelect"});

    // The jump runs, then the blueprint asks for its next command: all glows out.
    const int frames = run->StepsUntil([&] { return Live(jump); }, 2000);
    ASSERT_LT(frames, 2000);
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(Security()->jumping);
    EXPECT_FALSE(Glow(jump));
    EXPECT_TRUE(Live(launch));

    run->Tap(*launch);
    EXPECT_TRUE(Security()->launching);
    EXPECT_TRUE(Glow(launch));
    EXPECT_FALSE(Glow(jump));
}

TEST_P(CommandButtonsTest, WithNoSecurityBlueprintOut_aTapIsIgnoredWithoutSound) {
    Open(2);
    ASSERT_EQ(Security(), nullptr);
    bar->Disable(false); // as if the buttons had been given back
    run->Tap(*Remaining()[0]);
    EXPECT_FALSE(Glow(Remaining()[0]));
    EXPECT_TRUE(Live(Remaining()[0]));
    EXPECT_TRUE(run->Sounds().overlays.empty());
}

INSTANTIATE_TEST_SUITE_P(Orientations, CommandButtonsTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}));

} // namespace
} // namespace vx::test
