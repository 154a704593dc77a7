// Deploy mode: a bridge or explosive blueprint ends without walking out of the
// level, and its spark still has to come home, or the level is stuck with the
// buttons locked and nothing walking.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/devices/Spark.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {
namespace {

struct EndCase {
    const char* name;
    const char* kind; // the template
    std::vector<std::string> tiles;
    Vec2i start;
    int usesLeft;   // of the fixture's one upgrade, after this deployment
    bool sparkBack; // otherwise the test is lost
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class DeployedKindEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(DeployedKindEndTest, DeployedKind_endsInPlace_sparkComesHomeWhileUsesRemain) {
    const EndCase& c = GetParam();
    FixtureLevel wanted = Map(c.tiles);
    wanted.controls = "deploy";
    wanted.upgradeCounts = {c.usesLeft};
    LevelHarness level(wanted);
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    level.Buttons().Disable(true); // as the deployment that sent it out left them
    const Ref<Blueprint> b(PlaceKind(level, c.kind, c.start));
    ASSERT_TRUE(b);
    level.StepsUntil([&] { return LevelHarness::Gone(b); }, 400);
    ASSERT_TRUE(LevelHarness::Gone(b));
    // A spark flies home from where it ended (5 cells a second), and then the buttons come back.
    level.Steps(2);
    EXPECT_EQ(level.GetEngine().GetWorld().FindComponents<Spark>().size(), c.sparkBack ? 2u : 1u);
    level.Steps(60);
    EXPECT_EQ(level.Buttons().disabled, !c.sparkBack);
    EXPECT_EQ(level.FailMenu().opened, c.sparkBack ? 0 : 1);
}

// The fixture's blueprints are placed, not released, so the generator's own
// spark still rests above it: a spark coming home makes two for a moment.
const std::vector<std::string> PIT = {"#########", "#G      #", "#### ####", "#### #E##", "#########"};
const std::vector<std::string> WALL = {"#########", "#G  B E #", "#########"};

INSTANTIATE_TEST_SUITE_P(Table, DeployedKindEndTest,
                         ::testing::Values(EndCase{"bridgeUsesLeft", "BridgeBlueprint", PIT, {2, 3}, 1, true},
                                           EndCase{"bridgeLastUse", "BridgeBlueprint", PIT, {2, 3}, 0, false},
                                           EndCase{"explosiveUsesLeft", "ExplosiveBlueprint", WALL, {2, 1}, 1, true},
                                           EndCase{"explosiveLastUse", "ExplosiveBlueprint", WALL, {2, 1}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::test
