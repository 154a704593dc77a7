// The explosive blueprint on fixture levels: when it goes off, what breaks and in
// which order, water jets, and a conversion made while the game is paused.

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "game/level/blueprints/ExplosiveBlueprint.h"
#include "game/level/callbacks/ExplodeFadeCompleted.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/effects/Explosion.h"
#include "game/level/effects/WaterJet.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

// The ticking lasts eight frames at 16 per second: 25 steps.
constexpr int TICK_STEPS = 25;

std::vector<Vec2i> EffectCells(LevelHarness& level) {
    std::vector<Vec2i> cells;
    for (Explosion* e : level.GetEngine().GetWorld().FindComponents<Explosion>())
        cells.push_back(LevelHarness::CellOf(*e));
    return cells;
}

/// A breakable grid object of no particular kind standing in `cell`, leaving an explosion.
GridObject* BreakableObject(LevelHarness& level, Vec2i cell) {
    SceneObject* o = level.GetEngine().GetWorld().CreateObject("Crate", &level.GetLevel().tiles->Object());
    o->transform.SetPosition(Vec3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0));
    auto* g = o->AddComponent<GridObject>();
    g->breakable = true;
    g->explodeObject = level.GetEngine().Assets().Load<Template>("prefabs/level/Explosion");
    g->RefreshCell();
    return g;
}

TEST(Explosive, ExplosiveBlueprint_walking_explodesInTheCellItReachesAtItsFirstDecisionAfterTheDelay) {
    LevelHarness level(Map({"########", "#G     #", "########"}));
    auto* b = PlaceKindAs<ExplosiveBlueprint>(level, "ExplosiveBlueprint", {2, 1});
    ASSERT_NE(b, nullptr);
    const Ref<ExplosiveBlueprint> ref(b);
    level.Steps(1); // 0.05 s has not passed: it walks
    EXPECT_TRUE(b->moving);
    EXPECT_NE(b->initDelay, 0.0f);
    level.Steps(24);
    EXPECT_EQ(b->initDelay, 0.0f);
    EXPECT_FALSE(b->stateMachine->IsInState("Explode"));
    level.Steps(1); // arrives in (3, 1) and decides
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(3, 1));
    EXPECT_TRUE(b->stateMachine->IsInState("Explode"));
    EXPECT_FALSE(b->Ready());
    EXPECT_FALSE(b->UpgradeIdle());
    level.Steps(TICK_STEPS);
    EXPECT_EQ(level.Sounds().Count("blueprintExplode"), 1);
    EXPECT_TRUE(level.GetGenerator().activeBlueprints.empty());
    EXPECT_TRUE(ref); // still fading
    level.Steps(25);  // five frames at 12 per second
    EXPECT_FALSE(ref);
}

TEST(Explosive, ExplosiveBlueprint_breakableAllRound_breaksDownLeftRightUpAndSparesItsOwnCell) {
    // Boxed in by breakable walls (a crate on the right one too): it stalls once,
    // then explodes at its next decision.
    LevelHarness level(Map({"#######", "##B#G #", "#B B  #", "##B####", "#######"}));
    const Ref<GridObject> own(BreakableObject(level, {2, 2}));
    const Ref<GridObject> crate(BreakableObject(level, {3, 2}));
    auto* b = PlaceKindAs<ExplosiveBlueprint>(level, "ExplosiveBlueprint", {2, 2});
    EXPECT_EQ(level.StepsUntil([&] { return b->stateMachine->IsInState("Explode"); }, 100), 12);
    EXPECT_TRUE(EffectCells(level).empty());
    level.Steps(TICK_STEPS);
    // The tile of each cell, then the objects in it: below, left, right, above.
    EXPECT_EQ(EffectCells(level), (std::vector<Vec2i>{{2, 1}, {1, 2}, {3, 2}, {3, 2}, {2, 3}}));
    for (Vec2i broken : {Vec2i{2, 1}, Vec2i{1, 2}, Vec2i{3, 2}, Vec2i{2, 3}})
        EXPECT_FALSE(HasTile(level, broken)) << broken.x << "," << broken.y;
    EXPECT_TRUE(HasTile(level, {3, 3}));
    level.Steps(1);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(own);
    EXPECT_EQ(level.Sounds().Count("blueprintExplode"), 1);
}

struct WaterCase {
    const char* name;
    std::vector<std::string> tiles;
    int jets;
    std::vector<Vec2i> broken; // where effects were left
    friend void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }
};

class ExplosiveWaterTest : public ::testing::TestWithParam<WaterCase> {};

// A shaft of water at x = 2 from y = 1 to y = 3; the blueprint, walled in at its
// foot, stalls once and explodes at (2, 1).
TEST_P(ExplosiveWaterTest, ExplosiveBlueprint_underWater_jetOnlyWhenNothingAboveBroke) {
    const WaterCase& c = GetParam();
    LevelHarness level(Map(c.tiles, {"......", "..~...", "..~...", "..~...", "......"}));
    PlaceKind(level, "ExplosiveBlueprint", {2, 1}, "LEFT");
    level.Steps(12 + TICK_STEPS);
    EXPECT_EQ(level.GetEngine().GetWorld().FindComponents<WaterJet>().size(),
              static_cast<std::size_t>(c.jets));
    EXPECT_EQ(EffectCells(level), c.broken);
    EXPECT_FALSE(HasTile(level, {2, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExplosiveWaterTest,
    ::testing::Values(
        WaterCase{"waterAbove", {"######", "#G   #", "## ###", "## ###", "######"}, 1, {}},
        WaterCase{"breakableBlockAbove", {"######", "#G   #", "##B###", "## ###", "######"}, 0, {{2, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Explosive, ExplosiveBlueprint_convertedWhilePaused_explodesAtTheFirstDecisionAfterResuming) {
    FixtureLevel wanted = Map({"##########", "#G       #", "##########"});
    wanted.upgradeCounts = {1};
    LevelHarness level(wanted);
    level.GetLevel().upgradeObjects = {
        level.GetEngine().Assets().Load<Template>("prefabs/level/ExplosiveBlueprint")};
    level.Toggles().selected = 0;
    Blueprint* old = level.Place({2, 1});
    level.Steps(5);
    Time& time = level.GetEngine().GetTime();
    time.SetTimeScale(0);
    time.SetFixedDeltaTime(0);
    old->OnTouchDown();
    ASSERT_EQ(level.Blueprints().size(), 1u);
    auto* b = dynamic_cast<ExplosiveBlueprint*>(level.Blueprints().front());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->initDelay, 0.0f);
    level.Steps(50); // paused: nothing moves
    EXPECT_TRUE(b->moving);
    time.SetTimeScale(1);
    time.SetFixedDeltaTime(0.02f);
    // The walk into (3, 1) is finished first (20 advances left), then it goes off there.
    EXPECT_EQ(level.StepsUntil([&] { return b->stateMachine->IsInState("Explode"); }, 100), 21);
    EXPECT_EQ(LevelHarness::CellOf(*b), Vec2i(3, 1));
}

TEST(Explosive, ExplodeFadeCompleted_onAnEffectWithoutExplosiveBlueprint_removesTheObject) {
    LevelHarness level(Map({"#####", "#G  #", "#####"}));
    SceneObject* made =
        level.GetEngine()
            .Assets()
            .Load<Template>("prefabs/level/Explosion")
            ->Instantiate(level.GetEngine(), &level.GetLevel().tiles->Object(), Vec3(2, 1, 0));
    ASSERT_NE(made, nullptr);
    ExplodeFadeCompleted{}.OnStateExit(*made->GetComponent<Animator>(), {}, 0);
    EXPECT_TRUE(made->PendingRemoval());
}

TEST(Explosive, Explosion_effectLeftByABreak_staysForItsFadeThenRemovesItself) {
    LevelHarness level(Map({"#######", "#     #", "#G    #", "#######"}));
    BreakableObject(level, {3, 2}); // above the cell where it explodes
    auto* b = PlaceKindAs<ExplosiveBlueprint>(level, "ExplosiveBlueprint", {2, 1});
    ASSERT_NE(b, nullptr);
    level.StepsUntil([&] { return !EffectCells(level).empty(); }, 200);
    ASSERT_EQ(EffectCells(level), std::vector<Vec2i>{Vec2i(3, 2)});
    const Ref<Explosion> effect(level.GetEngine().GetWorld().FindComponents<Explosion>().front());
    level.Steps(15); // five frames at 12 per second: about 21 steps
    EXPECT_TRUE(effect);
    level.Steps(10);
    EXPECT_FALSE(effect);
}

} // namespace
} // namespace vx::test
