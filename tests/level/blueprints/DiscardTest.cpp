// Scrapping the deployed blueprint: the wreck, the spark back, and when it waits.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/devices/Spark.h"
#include "game/level/effects/DiscardedBlueprint.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// Builds a deploy-mode level whose single upgrade has `uses` deployments left. That count decides
// how losing a blueprint ends: with one left a spark comes back, with none the test is lost.
FixtureLevel Deploy(std::vector<std::string> tiles, int uses = 1) {
    FixtureLevel wanted = Map(std::move(tiles));
    wanted.controls = "deploy";
    wanted.upgradeCounts = {uses};
    return wanted;
}

// Asks the world anew on each call, so a list taken before a step says nothing about wrecks left
// during it.
std::vector<DiscardedBlueprint*> Wrecks(LevelHarness& level) {
    return level.GetEngine().GetWorld().FindComponents<DiscardedBlueprint>();
}

TEST(Discard, Discard_idleBlueprint_leavesWreckSendsSparkAndLeavesPlay) {
    LevelHarness level(Deploy({"#########", "#G      #", "#########"}));
    const Ref<Blueprint> b(level.Place({3, 1}));
    b->SetDiscard();
    level.Steps(1);
    EXPECT_TRUE(LevelHarness::Gone(b));
    ASSERT_EQ(Wrecks(level).size(), 1u);
    EXPECT_EQ(LevelHarness::CellOf(*Wrecks(level)[0]), Vec2i(3, 1));
    // The wreck hangs under the tile map and not under the blueprint, which is already gone when
    // this is checked.
    EXPECT_EQ(Wrecks(level)[0]->Object().Parent(), &level.GetLevel().tiles->Object());
    EXPECT_TRUE(level.GetGenerator().activeBlueprints.empty());
    EXPECT_EQ(level.Sounds().Count("blueprintDiscard"), 1);
    // Placing a blueprint does not use up the generator's own spark, so that one is still there
    // beside the one flying home.
    EXPECT_EQ(level.GetEngine().GetWorld().FindComponents<Spark>().size(), 2u);
    EXPECT_TRUE(level.Buttons().discardDisabled);
    // One use is left, so losing the blueprint does not lose the test.
    EXPECT_EQ(level.FailMenu().opened, 0);
}

TEST(Discard, Discard_onUnblockableCells_waitsForTheFirstOrdinaryCell) {
    LevelHarness level(Deploy({"#########", "#G      #", "#  uu   #", "#########"}));
    const Ref<Blueprint> b(level.Place({3, 1}));
    b->SetDiscard();
    // (3, 1) and (4, 1) are unblockable: it walks on and is scrapped on arrival at (5, 1).
    const int steps = level.StepsUntil([&] { return LevelHarness::Gone(b); }, 200);
    // The first step starts the walk and each cell takes 25 steps, so it reaches (4, 1) at step 26
    // and (5, 1) at step 51.
    EXPECT_EQ(steps, 51);
    ASSERT_EQ(Wrecks(level).size(), 1u);
    EXPECT_EQ(LevelHarness::CellOf(*Wrecks(level)[0]), Vec2i(5, 1));
}

TEST(Discard, Discard_busyStepping_waitsUntilTheStepIsDone) {
    LevelHarness level(Deploy({"#########", "#G      #", "#   #   #", "#########"}));
    const Ref<Blueprint> b(level.Place({3, 1}));
    level.Steps(1); // starts a step up
    ASSERT_TRUE(b->stepping);
    b->SetDiscard();
    // Finishing the step takes the decision of step 34; the next one, idle, scraps it.
    const int steps = level.StepsUntil([&] { return LevelHarness::Gone(b); }, 200);
    // Counted after the one step already run: 33 more lead to step 34 and another 33 to step 67.
    // The wreck lies on top of the block at (4, 1), where the step up led.
    EXPECT_EQ(steps, 33 + 33);
    EXPECT_EQ(LevelHarness::CellOf(*Wrecks(level).at(0)), Vec2i(4, 2));
}

TEST(Discard, Discard_wreck_showsThePictureOfTheScrappedKind) {
    LevelHarness level(Deploy({"#########", "#G      #", "#########"}));
    // Spawned through the level rather than placed, so that it carries the index of upgrade 0, the
    // number expected in the picture's path.
    level.GetLevel().DoMonoSpawn(0);
    level.StepsUntil([&] { return !level.Blueprints().empty() && level.Blueprints()[0]->Ready(); }, 200);
    Blueprint* deployed = level.Blueprints().at(0);
    ASSERT_EQ(deployed->blueprintIndex, 0);
    deployed->SetDiscard();
    level.StepsUntil([&] { return !Wrecks(level).empty(); }, 50);
    ASSERT_EQ(Wrecks(level).size(), 1u);
    const auto* picture = Wrecks(level)[0]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(picture->GetSprite()->Path(), "art/level/wreck_0.svg");
}

TEST(Discard, Discard_lastUse_failsTheTestWhenTheBlueprintIsGone) {
    LevelHarness level(Deploy({"#########", "#G    E #", "#########"}, 1));
    level.GetLevel().DoMonoSpawn(0); // spends the only use
    level.StepsUntil([&] { return !level.Blueprints().empty() && level.Blueprints()[0]->Ready(); }, 200);
    const Ref<Blueprint> b(level.Blueprints().at(0));
    // Out of bounds with no uses left: the fail sequence, and no spark comes back.
    b->Object().transform.SetPosition(Vec3(0, 1, 0));
    // The transform was moved by hand, so the cell has to be brought up to date before the next
    // step.
    b->RefreshCell();
    level.Steps(1);
    EXPECT_TRUE(LevelHarness::Gone(b));
    EXPECT_EQ(level.Sounds().Count("blueprintOutOfBounds"), 1);
    // Zero and not one: a real spawn uses up the generator's resting spark, and with no use left
    // none flies home.
    EXPECT_EQ(level.GetEngine().GetWorld().FindComponents<Spark>().size(), 0u);
    level.Steps(25);
    EXPECT_EQ(level.FailMenu().opened, 1);
}

} // namespace
} // namespace vx::test
