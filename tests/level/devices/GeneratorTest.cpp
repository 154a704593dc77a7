// The generator's rhythm and limits, its count display, and the spark's flights.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/devices/Spark.h"
#include "game/level/grid/SettleMarker.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// A long corridor: released blueprints walk right and turn at the far wall.
const std::vector<std::string> CORRIDOR = {"##############", "#G           #", "##############"};

FixtureLevel Upgrade(int maxBlueprints) {
    FixtureLevel wanted = Map(CORRIDOR);
    wanted.firstBlueprintDelay = 2.5f;
    wanted.maxBlueprints = maxBlueprints;
    return wanted;
}

std::vector<std::uint64_t> StepsOf(const RecordingLevelSounds& sounds, std::string_view clip) {
    std::vector<std::uint64_t> out;
    for (const auto& p : sounds.played)
        if (p.clip == clip) out.push_back(p.step);
    return out;
}

std::string ShownCount(const Generator& g) {
    const auto& sprite = g.generatorCount->GetSprite();
    return sprite ? sprite->Path() : "";
}

TEST(Generator, Generator_upgradeMode_opensAfterFirstDelayFlightAndDoorThenEveryDelay) {
    LevelHarness level(Upgrade(3));
    level.Steps(400);
    const auto opens = StepsOf(level.Sounds(), "generatorOpen");
    const auto releases = StepsOf(level.Sounds(), "generatorClose");
    ASSERT_GE(opens.size(), 2u);
    ASSERT_GE(releases.size(), 2u);
    // A delayed call runs at the first frame point past its due time: the opening
    // due at 2.5 s comes in frame 126. The spark's 1.2 cells at 1.5 cells per second
    // (0.8 s) are 39 advances, the first inside the opening.
    EXPECT_EQ(opens[0], 126u + 39u);
    // The door's opened state (six frames at 12 per second, 0.5 s) ends in the
    // animation phase of the 25th frame, the one it began in counted.
    EXPECT_EQ(releases[0], opens[0] + 24u);
    // The next opening 1.5 s after that release (76 frames), the flight in 0.8 s again.
    EXPECT_EQ(opens[1], releases[0] + 76u + 39u);
    EXPECT_EQ(releases[1] - opens[1], 24u);
}

TEST(Generator, Generator_countDisplay_showsMaxThenCountsDownToZero) {
    LevelHarness level(Upgrade(3));
    Generator& g = level.GetGenerator();
    EXPECT_TRUE(g.generatorCount->Object().ActiveSelf());
    EXPECT_EQ(ShownCount(g), "art/level/generator_count_3.svg");
    EXPECT_EQ(g.generatorTop->GetSprite(), g.multiSparkSprite);
    level.StepsUntil([&] { return g.blueprintCount == 1; });
    EXPECT_EQ(ShownCount(g), "art/level/generator_count_2.svg");
    level.StepsUntil([&] { return g.blueprintCount == 3; }, 1000);
    EXPECT_EQ(ShownCount(g), "art/level/generator_count_0.svg");
    level.Steps(300);
    EXPECT_EQ(g.blueprintCount, 3);
    EXPECT_EQ(level.Blueprints().size(), 3u);
    EXPECT_FALSE(g.spark) << "no spark after the last blueprint";
}

TEST(Generator, Generator_maxBlueprintsOne_hidesCountAndCreatesNoNewSpark) {
    LevelHarness level(Upgrade(1));
    Generator& g = level.GetGenerator();
    EXPECT_FALSE(g.generatorCount->Object().ActiveSelf());
    level.Steps(400);
    EXPECT_EQ(g.blueprintCount, 1);
    EXPECT_EQ(level.Blueprints().size(), 1u);
    EXPECT_TRUE(level.GetEngine().GetWorld().FindComponents<Spark>().empty());
}

TEST(Generator, Generator_fourWalking_waitsForOneToLeave) {
    FixtureLevel wanted = Upgrade(8);
    wanted.blueprintDelay = 0.1f;
    LevelHarness level(wanted);
    Generator& g = level.GetGenerator();
    level.StepsUntil([&] { return g.atBlueprintLimit; }, 2000);
    ASSERT_TRUE(g.atBlueprintLimit);
    EXPECT_EQ(g.activeBlueprints.size(), 4u);
    EXPECT_EQ(g.blueprintCount, 4);
    ASSERT_TRUE(g.spark);
    const Vec3 rest = g.SparkRestPosition();
    level.Steps(200);
    EXPECT_EQ(g.blueprintCount, 4); // the spark rests
    // Resting within the flight's tolerance of the rest position (sparks do not snap).
    const Vec3 resting = g.spark->Object().transform.Position();
    EXPECT_LE((resting - rest).SqrMagnitude(), 0.001f);
    // One of them leaves play: the opening is made up at once.
    g.ReduceActiveBlueprints(g.activeBlueprints.front().Get());
    EXPECT_FALSE(g.atBlueprintLimit);
    EXPECT_LT(g.spark->Object().transform.Position().y, resting.y);
    level.StepsUntil([&] { return g.blueprintCount == 5; });
    EXPECT_EQ(g.blueprintCount, 5);
}

TEST(Generator, Generator_deployMode_opensOnlyWhenAsked) {
    FixtureLevel wanted = Map(CORRIDOR);
    wanted.controls = "deploy";
    wanted.firstBlueprintDelay = 2.5f;
    wanted.upgradeCounts = {2};
    LevelHarness level(wanted);
    level.Steps(500);
    EXPECT_EQ(level.GetGenerator().blueprintCount, 0);
    EXPECT_FALSE(level.GetGenerator().generatorCount->Object().ActiveSelf());
    level.GetLevel().DoMonoSpawn(0);
    EXPECT_TRUE(level.Buttons().disabled);
    level.Steps(39 + 25);
    EXPECT_EQ(level.GetGenerator().blueprintCount, 1);
    ASSERT_EQ(level.Blueprints().size(), 1u);
    EXPECT_NE(dynamic_cast<TestUpgradeBlueprint*>(level.Blueprints()[0]), nullptr);
}

TEST(Generator, Generator_commandMode_tintsSparkAndOpensOnceAfterFirstDelay) {
    FixtureLevel wanted = Map(CORRIDOR);
    wanted.controls = "command";
    wanted.firstBlueprintDelay = 2.5f;
    LevelHarness level(wanted);
    Generator& g = level.GetGenerator();
    ASSERT_TRUE(g.spark);
    EXPECT_EQ(g.spark->sprite->color, g.spark->securitySparkColour);
    level.Steps(600);
    EXPECT_EQ(StepsOf(level.Sounds(), "generatorOpen"), std::vector<std::uint64_t>{126u + 39u});
    EXPECT_EQ(g.blueprintCount, 1);
}

TEST(Generator, Generator_discardInDeployMode_sparkFliesBackAtFiveCellsPerSecondThenButtonsReturn) {
    FixtureLevel wanted = Map(CORRIDOR);
    wanted.controls = "deploy";
    wanted.upgradeCounts = {2};
    LevelHarness level(wanted);
    Generator& g = level.GetGenerator();
    Blueprint* b = level.Place({6, 1});
    level.Buttons().Disable(true);
    b->SetDiscard();
    level.Steps(1);
    EXPECT_TRUE(level.Buttons().discardDisabled);
    std::vector<Spark*> sparks = level.GetEngine().GetWorld().FindComponents<Spark>();
    ASSERT_EQ(sparks.size(), 2u); // the resting one and the one flying back
    Spark* back = sparks[0] == g.spark.Get() ? sparks[1] : sparks[0];
    EXPECT_EQ(back->sprite->sortingLayerName, "Foreground");
    // From (6, 1) to the rest position (1, 2.2): 5.14 cells at 0.1 a step, the last
    // 0.014 within tolerance: 52 advances, the first in the discarding step.
    const std::uint64_t discarded = level.StepCount();
    level.StepsUntil([&] { return !level.Buttons().disabled; }, 200);
    EXPECT_EQ(level.Buttons().unlockedAtStep - discarded, 51u);
    EXPECT_EQ(g.spark.Get(), back);
    EXPECT_EQ(back->sprite->sortingLayerName, "Background");
}

TEST(Generator, Generator_pausedSettleMarkers_appearAfterRealDelayOnlyForReleasedBlueprints) {
    LevelHarness level(Upgrade(8));
    Generator& g = level.GetGenerator();
    level.StepsUntil([&] { return g.blueprintCount == 1 && g.spawnedBlueprint; }, 1000);
    ASSERT_TRUE(g.spawnedBlueprint); // one out walking, the next inside
    level.Steps(5);
    Blueprint* walker = g.activeBlueprints.at(0).Get();
    ASSERT_TRUE(walker->moving);
    Time& time = level.GetEngine().GetTime();
    time.SetTimeScale(0);
    time.SetFixedDeltaTime(0);
    g.ShowSettleMarkers();
    EXPECT_TRUE(level.GetEngine().GetWorld().FindComponents<SettleMarker>().empty());
    level.Steps(1); // 0.02 s of real time
    const auto markers = level.GetEngine().GetWorld().FindComponents<SettleMarker>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(LevelHarness::CellOf(*markers[0]), LevelHarness::CellOf(*walker)); // the cell it is entering
    EXPECT_EQ(walker->settleMarker.Get(), &markers[0]->Object());
    g.HideSettleMarkers();
    level.Steps(1);
    EXPECT_TRUE(level.GetEngine().GetWorld().FindComponents<SettleMarker>().empty());
}

TEST(Generator, Generator_settleMarkersUnpausedBeforeDelay_showNothing) {
    LevelHarness level(Map(CORRIDOR));
    level.Place({3, 1});
    Time& time = level.GetEngine().GetTime();
    time.SetTimeScale(0);
    level.GetGenerator().ShowSettleMarkers();
    time.SetTimeScale(1);
    level.Steps(2);
    EXPECT_TRUE(level.GetEngine().GetWorld().FindComponents<SettleMarker>().empty());
}

} // namespace
} // namespace vx::test
