#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Animator.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/blueprints/Unstable4Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/devices/Spark.h"
#include "game/ui/bars/BlueprintButton.h"
#include "game/ui/bars/BlueprintButtons.h"
#include "game/ui/bars/DiscardButton.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// A deploy-mode level with the shipped bar: the generator at the left, an exit
// `gap` cells to its right, and the given bridge and explosive counts. The
// outcome waits long enough for a spark to fly home first.
std::string DeployLevel(int bridges, int explosives, int gap) {
    const std::string row = "#G" + std::string(static_cast<std::size_t>(gap), '.') + "E#";
    const std::string wall(row.size(), '#');
    return R"({"kind": "level", "version": 1, "controls": "deploy", "winFailDelay": 30,
        "upgrades": {"bridge": )" +
           std::to_string(bridges) + R"(, "explosive": )" + std::to_string(explosives) + R"(},
        "tiles": [")" + wall + R"(", ")" + std::string(row.size(), '.') + R"(", ")" + row + R"(", ")" + wall + R"("]})";
}

class BlueprintButtonsTest : public ::testing::Test {
protected:
    void Open(int bridges, int explosives, int gap) {
        run = std::make_unique<LevelHarness>(RealBars{}, DeployLevel(bridges, explosives, gap));
        ASSERT_TRUE(run->Loaded()) << (run->Problems().empty() ? "" : run->Problems()[0]);
        run->Steps(2);
        bar = run->Find<BlueprintButtons>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->buttons.size(), 7u); // the six kinds, then the special one
        ASSERT_NE(bar->discardButton.Get(), nullptr);
    }
    BlueprintButton& ButtonOf(int i) { return *bar->buttons[static_cast<std::size_t>(i)]; }
    bool Live(int i) { return ButtonOf(i).button->Interactable(); }
    Color CountColor(int i) { return ButtonOf(i).countImage->GetColor(); }
    bool DiscardLive() { return bar->discardButton->button->Interactable(); }
    bool DiscardGlow() { return bar->discardButton->glowImage->Object().ActiveSelf(); }
    bool PanelShown() { return bar->buttonsPanel->ActiveSelf(); }
    bool SparkAtRest() {
        Generator* g = &run->GetGenerator();
        if (!g || !g->spark) return false;
        const Vec3 at = g->spark->Object().transform.Position(), rest = g->SparkRestPosition();
        return std::abs(at.x - rest.x) < 1e-3f && std::abs(at.y - rest.y) < 1e-3f;
    }

    std::unique_ptr<LevelHarness> run;
    BlueprintButtons* bar = nullptr;
};

TEST_F(BlueprintButtonsTest, CountsOneAndZero_retiresTheTappedButtonAndKeepsDiscardLocked) {
    Open(1, 0, 2);
    EXPECT_EQ(run->GetLevel().discardButton.Get(), &bar->discardButton->Object());
    // Bridge live; explosive unused from the start, mid grey; discard locked; pointers shown.
    EXPECT_TRUE(Live(0));
    EXPECT_EQ(ButtonOf(0).iconAnimator->CurrentStateName(), "Active");
    EXPECT_EQ(ButtonOf(0).countImage->GetSprite(), bar->countSprites[1]);
    EXPECT_FALSE(Live(1));
    EXPECT_TRUE(ButtonOf(1).iconAnimator->GetBool("unused"));
    EXPECT_EQ(ButtonOf(1).iconAnimator->CurrentStateName(), "Unused");
    EXPECT_FLOAT_EQ(CountColor(1).r, 0.5f);
    EXPECT_FALSE(DiscardLive());
    EXPECT_TRUE(PanelShown());

    run->Tap(ButtonOf(0));
    EXPECT_EQ(run->Sounds().overlays, std::vector<std::string>{"menuSelect"});
    EXPECT_EQ(run->GetLevel().upgradeCounts[0], 0);
    EXPECT_EQ(ButtonOf(0).countImage->GetSprite(), bar->countSprites[0]);
    EXPECT_TRUE(ButtonOf(0).zero);
    EXPECT_FLOAT_EQ(CountColor(0).r, 0.75f);
    EXPECT_FLOAT_EQ(CountColor(0).a, 0.5f);
    EXPECT_FLOAT_EQ(ButtonOf(0).iconImage->GetColor().a, 0.5f);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Live(i)) << i;
    EXPECT_FALSE(DiscardLive()); // nothing left to deploy after this one
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(CountColor(1).r, 0.5f); // the unused one keeps its grey

    // The bridge walks into the only exit: the test is decided, no spark comes back.
    run->Steps(200);
    EXPECT_FALSE(Live(0));
    EXPECT_FALSE(PanelShown());
}

// With another upgrade left, the spent bridge is discarded and its spark comes
// home: the bar is given back, but a button whose count is 0 is not revived.
TEST_F(BlueprintButtonsTest, GivenBack_aButtonWithCountZeroStaysRetired) {
    Open(1, 1, 8);
    run->Tap(ButtonOf(0));
    ASSERT_LT(run->StepsUntil([&] { return run->Blueprints().size() == 1 && run->Blueprints()[0]->Ready(); }),
              5000);
    ASSERT_TRUE(DiscardLive());
    run->Tap(*bar->discardButton);
    ASSERT_LT(run->StepsUntil([&] { return PanelShown(); }), 5000);
    run->Steps(1);
    EXPECT_FALSE(Live(0));
    EXPECT_EQ(ButtonOf(0).iconAnimator->CurrentStateName(), "Inactive");
    EXPECT_FLOAT_EQ(CountColor(0).r, 0.75f);
    EXPECT_FLOAT_EQ(CountColor(0).a, 1);
    EXPECT_FLOAT_EQ(ButtonOf(0).iconImage->GetColor().a, 1);
    EXPECT_TRUE(Live(1));
    EXPECT_EQ(ButtonOf(1).iconAnimator->CurrentStateName(), "Active");
    EXPECT_FALSE(DiscardLive());
    run->Tap(ButtonOf(0));
    EXPECT_EQ(run->Sounds().overlays.size(), 2u); // the deployment and the discard only
}

TEST_F(BlueprintButtonsTest, CountTwo_discardScrapsTheDeployedBlueprintAndTheBarComesBackWithTheSpark) {
    Open(2, 0, 8);
    run->Tap(ButtonOf(0));
    EXPECT_FALSE(Live(0));
    EXPECT_TRUE(DiscardLive()); // one more remains to deploy
    EXPECT_FALSE(DiscardGlow());
    ASSERT_LT(run->StepsUntil([&] { return run->Blueprints().size() == 1 && run->Blueprints()[0]->Ready(); }),
              5000);
    Blueprint* out = run->Blueprints()[0];

    run->Tap(*bar->discardButton);
    EXPECT_TRUE(out->discarding);
    EXPECT_TRUE(DiscardGlow());
    EXPECT_FALSE(DiscardLive());
    EXPECT_EQ(run->Sounds().overlays, (std::vector<std::string>{"menuSelect", "menuSelect"}));

    // The wreck is left and the spark flies home: discard is locked at once, its
    // glow goes out, and the upgrade button waits for the spark.
    ASSERT_LT(run->StepsUntil([&] { return run->Blueprints().empty(); }), 5000);
    EXPECT_FALSE(DiscardGlow());
    EXPECT_FALSE(DiscardLive());
    EXPECT_FALSE(Live(0));
    EXPECT_FALSE(SparkAtRest());
    ASSERT_LT(run->StepsUntil([&] { return Live(0); }), 5000);
    EXPECT_TRUE(SparkAtRest());
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(DiscardLive());
    run->Steps(1);
    EXPECT_EQ(ButtonOf(0).iconAnimator->CurrentStateName(), "Active");
    EXPECT_EQ(ButtonOf(0).countImage->GetSprite(), bar->countSprites[1]);
}

// The seventh button stands for the level's special upgrade: hidden without one;
// with one it takes that upgrade's index and count and deploys that kind.
TEST_F(BlueprintButtonsTest, SpecialButton_followsTheLevelsSpecialUpgrade) {
    struct Case {
        const char* special;
        bool shown;
        int index;
    };
    for (const Case& c : {Case{"", false, 6}, Case{R"(, "special": {"kind": "unstable4", "count": 1})", true, 9},
                          Case{R"(, "special": {"kind": "unstable2", "count": 0})", false, 6}}) {
        SCOPED_TRACE(c.special);
        run = std::make_unique<LevelHarness>(RealBars{}, std::string(R"({"kind": "level", "version": 1, "controls": "deploy",
            "winFailDelay": 30, "upgrades": {"hover": 1})") + c.special +
                                         R"(, "tiles": ["#######", ".......", "#G...E#", "#######"]})");
        ASSERT_TRUE(run->Loaded()) << (run->Problems().empty() ? "" : run->Problems()[0]);
        run->Steps(2);
        bar = run->Find<BlueprintButtons>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->buttons.size(), 7u);
        BlueprintButton& special = ButtonOf(6);
        EXPECT_EQ(special.Object().ActiveSelf(), c.shown);
        EXPECT_EQ(special.blueprintIndex, c.index);
        EXPECT_TRUE(Live(2)); // the hover button is not affected
        if (!c.shown) continue;
        EXPECT_TRUE(Live(6));
        EXPECT_EQ(special.iconAnimator->CurrentStateName(), "Active");
        EXPECT_EQ(special.countImage->GetSprite(), bar->countSprites[1]);
        run->Tap(special);
        EXPECT_EQ(run->GetLevel().specialUpgradeCount, 0);
        EXPECT_EQ(run->GetLevel().upgradeCounts[2], 1);
        EXPECT_TRUE(special.zero);
        EXPECT_FALSE(Live(2)); // locked while the special blueprint is out
        ASSERT_LT(run->StepsUntil([&] { return run->Blueprints().size() == 1; }), 5000);
        EXPECT_NE(dynamic_cast<Unstable4Blueprint*>(run->Blueprints()[0]), nullptr);
    }
}

TEST_F(BlueprintButtonsTest, CountsPastTheSprites_showTheLastAndNegativeOnesTheFirst) {
    run = std::make_unique<LevelHarness>(RealBars{}, DeployLevel(1, 0, 2));
    ASSERT_TRUE(run->Loaded());
    run->GetLevel().upgradeCounts = {12, -3, 10, 9}; // before the buttons' first frame
    run->Steps(2);
    bar = run->Find<BlueprintButtons>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->countSprites.size(), 11u);
    EXPECT_EQ(ButtonOf(0).countImage->GetSprite(), bar->countSprites[10]);
    EXPECT_EQ(ButtonOf(1).countImage->GetSprite(), bar->countSprites[0]);
    EXPECT_EQ(ButtonOf(2).countImage->GetSprite(), bar->countSprites[10]);
    EXPECT_EQ(ButtonOf(3).countImage->GetSprite(), bar->countSprites[9]);
    EXPECT_FALSE(Live(1)); // a negative count is nothing to deploy
    EXPECT_TRUE(ButtonOf(1).zero);
}

TEST_F(BlueprintButtonsTest, DiscardWithNothingOut_isIgnoredWithoutSound) {
    Open(2, 0, 8);
    bar->DisableDiscard(false); // as if a deployment were under way
    run->Tap(*bar->discardButton);
    EXPECT_FALSE(DiscardGlow());
    EXPECT_TRUE(run->Sounds().overlays.empty());
}

TEST_F(BlueprintButtonsTest, OutOfFocus_aTapDeploysNothing) {
    Open(2, 0, 8);
    run->GetLevel().outOfFocus = true;
    run->Tap(ButtonOf(0));
    EXPECT_EQ(run->GetLevel().upgradeCounts[0], 2);
    EXPECT_TRUE(run->Sounds().overlays.empty());
    EXPECT_TRUE(Live(0));
}

TEST_F(BlueprintButtonsTest, Pointers_bobOnRealTimeWhilePaused) {
    Open(1, 0, 2);
    Engine& engine = run->GetEngine();
    engine.GetTime().SetTimeScale(0);
    float lowest = 1000, highest = -1000;
    for (int i = 0; i < 60; ++i) {
        run->Steps(1);
        const double t = engine.GetTime().UnscaledTimeSinceStart();
        const double phase = std::fmod(t, 1.0);
        const float expected = 80 + 10 * static_cast<float>(0.5 - std::abs(phase - 0.5));
        for (const Ref<RectTransform>& p : bar->panelPointers) {
            EXPECT_NEAR(p->AnchoredPosition().y, expected, 1e-3f);
            lowest = std::min(lowest, p->AnchoredPosition().y);
            highest = std::max(highest, p->AnchoredPosition().y);
        }
    }
    EXPECT_EQ(bar->panelPointers.size(), 2u);
    EXPECT_LT(lowest, 80.5f);
    EXPECT_GT(highest, 84.5f);
}

// Turning the screen re-places icons and counts with the other set of values
// and re-sizes the strip; the level notices through its camera's aspect ratio.
TEST_F(BlueprintButtonsTest, Rotation_replacesIconsAndCountsAndResizesTheStrip) {
    Open(1, 0, 2);
    struct Case {
        int width, height;
        float iconX, iconY, countX, countY, stripHeight;
    };
    const Case cases[] = {
        {1080, 1920, bar->iconVertX, bar->iconVertY, bar->textVertX, bar->textVertY, 196},
        {1920, 1080, bar->iconHorX, bar->iconHorY, bar->textHorX, bar->textHorY, 176},
    };
    ASSERT_NE(bar->iconHorX, bar->iconVertX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        run->GetEngine().GetInput().SetScreenSize(c.width, c.height);
        run->Steps(2);
        for (int i = 0; i < 6; ++i) {
            const Vec2 icon = ButtonOf(i).iconImage->GetComponent<RectTransform>()->AnchoredPosition();
            const Vec2 count = ButtonOf(i).countImage->GetComponent<RectTransform>()->AnchoredPosition();
            EXPECT_FLOAT_EQ(icon.x, c.iconX);
            EXPECT_FLOAT_EQ(icon.y, c.iconY);
            EXPECT_FLOAT_EQ(count.x, c.countX);
            EXPECT_FLOAT_EQ(count.y, c.countY);
        }
        EXPECT_FLOAT_EQ(bar->GetComponent<RectTransform>()->Rect().height, c.stripHeight);
    }
}

} // namespace
} // namespace vx::test
