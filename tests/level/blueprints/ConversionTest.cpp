// Converting a blueprint by touch: after the current step, carrying on where the
// old one was; refusals; paused conversions; stalls, falls and elevator rides.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Elevator.h"
#include "game/level/devices/Exit.h"
#include "game/level/devices/Generator.h"
#include "game/level/grid/SettleMarker.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

// The only open row is y = 1, with the generator at x = 1. A blueprint placed at (2, 1) has free
// floor ahead, so walls play no part in the tests that share this level.
const std::vector<std::string> CORRIDOR = {"##########", "#G       #", "##########"};

/// An upgrade-mode level with `uses` of the test kind, its toggle on.
struct ConvertLevel : LevelHarness {
    // The base class needs the finished fixture, so `WithUses` has to be static: it runs before
    // the base exists. The toggle is set in the body because it belongs to the harness that was
    // just built.
    explicit ConvertLevel(std::vector<std::string> tiles, int uses = 1, std::vector<std::string> terrain = {})
        : LevelHarness(WithUses(std::move(tiles), uses, std::move(terrain))) {
        Toggles().selected = 0;
    }
    static FixtureLevel WithUses(std::vector<std::string> tiles, int uses, std::vector<std::string> terrain) {
        FixtureLevel wanted = Map(std::move(tiles), std::move(terrain));
        wanted.upgradeCounts = {uses};
        return wanted;
    }
    // Gives the first blueprint of the test kind, or null while no conversion has happened, so
    // callers assert on the result before using it.
    TestUpgradeBlueprint* Converted() const {
        for (Blueprint* b : Blueprints())
            if (auto* u = dynamic_cast<TestUpgradeBlueprint*>(b)) return u;
        return nullptr;
    }
    int Uses() const { return GetLevel().upgradeCounts.at(0); }
};

// A cell takes 25 advances. The old blueprint makes 13, the last of them in the conversion step,
// where the new one adds its first. That leaves 11, so it is still moving after step 23, arrives
// in step 24 and decides in step 25.
TEST(Conversion, Conversion_midWalk_newKindFinishesTheCellAtTheOldSpeed) {
    ConvertLevel level(CORRIDOR);
    Blueprint* old = level.Place({2, 1});
    level.Steps(12);
    old->OnTouchDown();
    EXPECT_FALSE(old->UpgradeIdle());
    EXPECT_EQ(level.Uses(), 1); // spent after the step, not at the touch
    level.Steps(1);
    TestUpgradeBlueprint* next = level.Converted();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(level.Uses(), 0);
    EXPECT_TRUE(next->moving);
    // The cell is already the one being walked to, although the blueprint has not arrived there
    // yet.
    EXPECT_EQ(LevelHarness::CellOf(*next), Vec2i(3, 1));
    EXPECT_FLOAT_EQ(next->currentSpeed, 2.0f);
    EXPECT_TRUE(next->Ready());
    EXPECT_TRUE(next->UpgradeIdle());
    EXPECT_TRUE(next->stateMachine->GetBool("walk"));
    // The conversion follows the old blueprint's own advance of that step, so the new
    // one, settling at the same speed, arrives in step 24 and then decides.
    level.Steps(10);
    EXPECT_TRUE(next->moving);
    level.Steps(1);
    EXPECT_FALSE(next->moving);
    EXPECT_EQ(LevelHarness::CellOf(*next), Vec2i(3, 1));
    level.Steps(1);
    EXPECT_TRUE(next->moving);
    EXPECT_EQ(LevelHarness::CellOf(*next), Vec2i(4, 1));
    // The generator's list must hold the new blueprint in place of the old one, with neither a
    // stale entry nor a duplicate.
    const auto& active = level.GetGenerator().activeBlueprints;
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].Get(), next);
    EXPECT_EQ(level.Blueprints().size(), 1u);
    EXPECT_EQ(level.Sounds().OverlayCount("blueprintUpgrade"), 1);
}

// The touch comes 5 steps into a 13-step fall cell, with (3, 1) still to fall through after (3,
// 2). The landing sound is played by the decision after the last fall cell. That same decision
// starts the next walk, so only y is compared at the end.
TEST(Conversion, Conversion_midFall_keepsFallingAndStillPlaysTheLanding) {
    ConvertLevel level({"########", "#G     #", "### ####", "#      #", "########"});
    Blueprint* old = level.Place({2, 3});
    level.Steps(25 + 5); // five steps into the fall from (3, 3)
    ASSERT_TRUE(old->falling);
    old->OnTouchDown();
    level.Steps(1);
    TestUpgradeBlueprint* next = level.Converted();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->falling);
    EXPECT_EQ(LevelHarness::CellOf(*next), Vec2i(3, 2));
    level.StepsUntil([&] { return level.Sounds().Count("blueprintLand") > 0; }, 100);
    EXPECT_EQ(level.Sounds().Count("blueprintLand"), 1);
    EXPECT_FALSE(next->falling);
    EXPECT_EQ(LevelHarness::CellOf(*next).y, 1); // landed, and walking on
}

// There are two uses, so the second touch cannot be refused for want of one. It is refused because
// the first touch leaves the blueprint waiting to convert, and the count going from 2 to 1 shows
// that only one use was spent.
TEST(Conversion, Conversion_doubleTouch_convertsOnceAndRefusesTheSecond) {
    ConvertLevel level(CORRIDOR, 2);
    Blueprint* old = level.Place({2, 1});
    level.Steps(3);
    old->OnTouchDown();
    old->OnTouchDown();
    EXPECT_EQ(level.Sounds().OverlayCount("blueprintUpgradeInvalid"), 1);
    level.Steps(2);
    EXPECT_EQ(level.Uses(), 1);
    EXPECT_EQ(level.Blueprints().size(), 1u);
    EXPECT_NE(level.Converted(), nullptr);
}

// Each case differs in one respect from a setup that would convert: "upgrade" controls, toggle 0
// on, one use left and a blueprint of another kind. A `selected` of -1 means that no toggle is on.
struct IgnoredCase {
    const char* name;
    const char* controls;
    int selected;
    int uses;
    bool alreadyThatKind;
};

class ConversionIgnoredTest : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(ConversionIgnoredTest, Conversion_touchWithoutUsableUpgrade_isIgnoredSilently) {
    const IgnoredCase& c = GetParam();
    FixtureLevel wanted = Map(CORRIDOR);
    wanted.controls = c.controls;
    wanted.upgradeCounts = {c.uses};
    LevelHarness level(wanted);
    level.Toggles().selected = c.selected;
    Blueprint* b = level.Place({2, 1});
    // A real conversion comes first. It replaces the object, so `b` is fetched again, and it
    // spends the only use, so the count is refilled. Otherwise the second touch would be ignored
    // for lack of uses and not for the matching kind.
    if (c.alreadyThatKind) {
        b->OnTouchDown();
        level.Steps(1);
        b = level.Blueprints().at(0);
        level.GetLevel().upgradeCounts = {1};
    }
    // Counted after the optional first conversion, which plays an overlay of its own. Comparing
    // the total rules out both the upgrade sound and the refusal sound.
    const std::size_t overlays = level.Sounds().overlays.size();
    b->OnTouchDown();
    level.Steps(2);
    EXPECT_EQ(level.Sounds().overlays.size(), overlays);
    EXPECT_EQ(level.Blueprints().at(0), b);
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionIgnoredTest,
                         ::testing::Values(IgnoredCase{"deployMode", "deploy", 0, 1, false},
                                           IgnoredCase{"noToggleOn", "upgrade", -1, 1, false},
                                           IgnoredCase{"noUsesLeft", "upgrade", 0, 0, false},
                                           IgnoredCase{"sameKindSelected", "upgrade", 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No step runs between the touch and the check, unlike in the tests with running time, where the
// conversion waits for the next step.
TEST(Conversion, Conversion_whilePaused_happensAtOnceAndTakesTheMarker) {
    ConvertLevel level(CORRIDOR);
    Blueprint* old = level.Place({2, 1});
    level.Steps(5);
    Time& time = level.GetEngine().GetTime();
    time.SetTimeScale(0);
    time.SetFixedDeltaTime(0);
    level.GetGenerator().ShowSettleMarkers();
    level.Steps(1);
    ASSERT_TRUE(old->settleMarker);
    // Kept before the touch, because afterwards the old blueprint has been replaced and should no
    // longer be asked for its marker.
    SceneObject* marker = old->settleMarker.Get();
    old->OnTouchDown();
    TestUpgradeBlueprint* next = level.Converted();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(level.Uses(), 0);
    EXPECT_EQ(next->settleMarker.Get(), marker);
    EXPECT_EQ(marker->Parent(), &next->Object());
    // One more step gives removals and late creation time to show: the marker must neither go with
    // the old blueprint nor be joined by a second one.
    level.Steps(1);
    EXPECT_EQ(level.GetEngine().GetWorld().FindComponents<SettleMarker>().size(), 1u);
}

// The new blueprint serves out the rest of the stall instead of starting a new one. The stall
// begins in step 1 and lasts ten frames, so the blueprint is ready after step 11. Ten frames
// counted from the conversion in step 5 would last until step 15.
TEST(Conversion, Conversion_duringStall_becomesReadyWhenTheStallEnds) {
    ConvertLevel level({"#######", "#G    #", "## ####", "## ####", "#######"});
    Blueprint* old = level.Place({2, 1});
    level.Steps(1);
    ASSERT_FALSE(old->Ready()); // stalled in the pit
    level.Steps(3);
    old->OnTouchDown();
    level.Steps(1);
    TestUpgradeBlueprint* next = level.Converted();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->Ready());
    // The stall began in step 1; the old blueprint would have decided again in step 12.
    level.Steps(6);
    EXPECT_TRUE(next->Ready());
    level.Steps(1);
    EXPECT_FALSE(next->Ready()) << "decided again and stalled";
}

TEST(Conversion, Conversion_ridingElevator_riderAndElevatorArriveTogether) {
    ConvertLevel level({"#######", "#G    #", "#     #", "#     #", "# L   #", "#######"}, 1,
                       {".......", ".......", ".......", "..=....", "..=....", "......."});
    Elevator* elevator = level.Elevators().at(0);
    Blueprint* old = level.Place({2, 2});
    level.Steps(10);
    ASSERT_TRUE(elevator->moving);
    old->OnTouchDown();
    level.Steps(1);
    TestUpgradeBlueprint* next = level.Converted();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->elevator.Get(), elevator);
    int arrived = 0;
    // The loop runs while either one is moving, so if one arrives early the check inside fails
    // instead of the loop ending unnoticed. The limit of 40 keeps a ride that never ends from
    // hanging the test.
    for (; arrived < 40 && (next->moving || elevator->moving); ++arrived) {
        EXPECT_EQ(next->moving, elevator->moving) << arrived;
        level.Steps(1);
    }
    EXPECT_EQ(arrived, 21); // the rest of the 33-step cell, from step 11
    EXPECT_EQ(LevelHarness::CellOf(*elevator), Vec2i(2, 2));
    EXPECT_FLOAT_EQ(next->Object().transform.Position().y - elevator->Object().transform.Position().y, 1.0f);
}

// After 25 steps the blueprint stands at (4, 1), the exit's left cell. The next step's decision
// takes it into the exit, which cancels the pending conversion, so the use stays at 1. It is
// removed later, by the time the exit has closed.
TEST(Conversion, Conversion_blueprintEntersExitDuringTheWait_isDroppedAndNothingSpent) {
    FixtureLevel wanted = ConvertLevel::WithUses({"########", "#G     #", "#   EE #", "########"}, 1, {});
    LevelHarness level(wanted);
    level.Toggles().selected = 0;
    Blueprint* b = level.Place({3, 1});
    level.Steps(25); // standing in the exit's cell, deciding in the next step
    b->OnTouchDown();
    level.Steps(1);
    EXPECT_EQ(level.GetLevel().upgradeCounts.at(0), 1);
    EXPECT_FALSE(b->Object().PendingRemoval());
    EXPECT_FALSE(level.Exits().at(0)->IsWaiting());
    level.StepsUntil([&] { return level.Exits().at(0)->IsClosed(); }, 200);
    EXPECT_TRUE(level.Blueprints().empty());
    EXPECT_TRUE(level.GetGenerator().activeBlueprints.empty());
}

TEST(Conversion, Touch_atTheGenerator_reachesTheBlueprintInFrontNotTheOneWaitingInside) {
    ConvertLevel level(CORRIDOR);
    Generator& generator = level.GetGenerator();
    const Vec3 cell = generator.Object().transform.Position() + Vec3{0.5f, 0.5f, 0};
    const Vec3 at = level.GetLevel().mainCamera->WorldToScreenPoint(cell);
    // The touch begins in one step and is gone in the next, so a second call counts as a new
    // touch.
    auto touch = [&] {
        level.Driver().SetTouches({Touch{0, TouchPhase::BEGAN, {at.x, at.y}, {}}});
        level.Steps(1);
        level.Driver().SetTouches({});
        level.Steps(1);
    };
    // Held as a `Ref` because the conversion destroys this blueprint, and a raw pointer could not
    // be tested afterwards.
    const Ref<Blueprint> walker = level.Place({1, 1}); // just out, still in the generator's cell
    generator.Open();                                  // the next one waits inside for the door
    const Ref<Blueprint> waiting = generator.spawnedBlueprint;
    ASSERT_TRUE(waiting);
    touch();
    EXPECT_TRUE(LevelHarness::Gone(walker)) << "the blueprint the player sees takes the touch";
    EXPECT_NE(level.Converted(), nullptr);
    EXPECT_EQ(level.Uses(), 0);
    // Comparing the whole list also shows that the waiting blueprint did not answer the same touch
    // with a refusal.
    EXPECT_TRUE(level.Sounds().overlays == std::vector<std::string>{"blueprintUpgrade"});

    // With nothing in front of it, the waiting one still answers: busy.
    level.StepsUntil([&] { return LevelHarness::CellOf(*level.Converted()).x > 2; }, 200);
    // With no uses left a touch is ignored silently, so one is put back to let the waiting
    // blueprint's refusal be heard.
    level.GetLevel().upgradeCounts.at(0) = 1;
    touch();
    EXPECT_FALSE(LevelHarness::Gone(waiting));
    EXPECT_EQ(level.Sounds().overlays.back(), "blueprintUpgradeInvalid");
}

} // namespace
} // namespace vx::test
