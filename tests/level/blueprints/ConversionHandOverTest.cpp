// What a conversion hands over: the new blueprint takes up every part of the
// old one's state and carries on exactly as the old one would have. Each case
// runs the same level twice from the same start, converting in one of them,
// and compares the new blueprint with the one left alone: field by field at
// once, then cell and position step by step until both have decided again.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Elevator.h"
#include "tests/support/level/LevelHarness.h"

namespace vx::test {
namespace {

struct HandOverCase {
    const char* name;
    std::vector<std::string> tiles, terrain;
    Vec2i start;
    const char* facing;
    int stepsBefore;                 // before the touch
    bool (*holds)(const Blueprint&); // the case's situation, true just before the touch
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<LevelHarness> Twin(const HandOverCase& c) {
    FixtureLevel wanted = Map(c.tiles, c.terrain);
    wanted.upgradeCounts = {1};
    auto level = std::make_unique<LevelHarness>(wanted);
    level->Toggles().selected = 0;
    return level;
}

Blueprint* Only(const LevelHarness& level) {
    const auto all = level.Blueprints();
    return all.size() == 1 ? all[0] : nullptr;
}

/// What the path compares, step by step.
struct Snapshot {
    Vec2i cell;
    float x, y;
    std::string facing;
    bool stepping, falling, riding;
    bool operator==(const Snapshot& o) const {
        return cell == o.cell && std::abs(x - o.x) < 1e-4f && std::abs(y - o.y) < 1e-4f &&
               facing == o.facing && stepping == o.stepping && falling == o.falling && riding == o.riding;
    }
};

Snapshot Snap(const Blueprint& b) {
    const Vec3 p = b.Object().transform.Position();
    return {LevelHarness::CellOf(b), p.x, p.y, b.facing, b.stepping, b.falling, b.elevator.Get() != nullptr};
}

class ConversionHandOverTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(ConversionHandOverTest, newBlueprintTakesOverEveryFieldAndCarriesOnAsTheOldWould) {
    const HandOverCase& c = GetParam();
    std::unique_ptr<LevelHarness> kept = Twin(c), converted = Twin(c);
    for (LevelHarness* level : {kept.get(), converted.get()}) {
        ASSERT_TRUE(level->Problems().empty()) << ::testing::PrintToString(level->Problems());
        level->Place(c.start, c.facing);
        level->Steps(c.stepsBefore);
    }
    Blueprint* old = Only(*converted);
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(c.holds(*old)) << "the case's situation";
    old->OnTouchDown();
    kept->Steps(1);
    converted->Steps(1);

    Blueprint* a = Only(*kept);
    Blueprint* b = Only(*converted);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->blueprintIndex, 0) << "converted into the test kind";
    EXPECT_EQ(converted->GetLevel().upgradeCounts.at(0), 0);

    EXPECT_EQ(b->facing, a->facing);
    EXPECT_EQ(b->falling, a->falling);
    EXPECT_EQ(b->stepping, a->stepping);
    EXPECT_EQ(b->elevator.Get() != nullptr, a->elevator.Get() != nullptr);
    EXPECT_EQ(b->moving, a->moving);
    EXPECT_EQ(b->currentDirection, a->currentDirection);
    EXPECT_EQ(b->secondaryDirection, a->secondaryDirection);
    EXPECT_FLOAT_EQ(b->currentSpeed, a->currentSpeed);
    EXPECT_EQ(b->Ready(), a->Ready());
    EXPECT_EQ(b->Idle(), a->Idle());
    EXPECT_TRUE(b->UpgradeIdle());
    ASSERT_TRUE(a->sprite && b->sprite);
    EXPECT_EQ(b->sprite->flipX, a->sprite->flipX);
    ASSERT_TRUE(a->stateMachine && b->stateMachine);
    for (const char* flag : {"walk", "fall", "conveyor"})
        EXPECT_EQ(b->stateMachine->GetBool(flag), a->stateMachine->GetBool(flag)) << flag;

    // Then the same path: through the end of the move and the decisions after it
    // (two cells at walking speed), the new blueprint goes where the old one
    // would have gone, in the same states. It finishes the old one's move with
    // one advance of its own in the conversion step, so it may run one step
    // ahead; by that one step and no more.
    std::vector<Snapshot> was, is;
    for (int step = 0; step <= 61; ++step) {
        was.push_back(Snap(*a));
        if (step <= 60) is.push_back(Snap(*b));
        kept->Steps(1);
        converted->Steps(1);
        a = Only(*kept);
        b = Only(*converted);
        ASSERT_TRUE(a && b) << "step " << step;
    }
    int lead = -1;
    for (int d : {0, 1}) {
        bool same = true;
        for (std::size_t k = 0; k + d < was.size() && k < is.size(); ++k)
            same = same && is[k] == was[k + static_cast<std::size_t>(d)];
        if (same) {
            lead = d;
            break;
        }
    }
    ASSERT_NE(lead, -1) << "the new blueprint left the old one's path";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConversionHandOverTest,
    ::testing::Values(HandOverCase{"facingLeft",
                                   {"##########", "#G       #", "##########"},
                                   {},
                                   {6, 1},
                                   "LEFT",
                                   12,
                                   [](const Blueprint& b) { return b.moving && b.facing == LEFT; }},
                      HandOverCase{"midStepUp",
                                   {"#######", "#G    #", "#   # #", "#######"},
                                   {},
                                   {3, 1},
                                   "RIGHT",
                                   10,
                                   [](const Blueprint& b) { return b.stepping; }},
                      HandOverCase{"falling",
                                   {"########", "#G     #", "### ####", "#      #", "########"},
                                   {},
                                   {2, 3},
                                   "RIGHT",
                                   30,
                                   [](const Blueprint& b) { return b.falling; }},
                      HandOverCase{
                          "ridingElevator",
                          {"#######", "#G    #", "#     #", "#     #", "# L   #", "#######"},
                          {".......", ".......", ".......", "..=....", "..=....", "......."},
                          {2, 2},
                          "RIGHT",
                          10,
                          [](const Blueprint& b) { return b.elevator.Get() != nullptr && b.moving; }},
                      HandOverCase{"stalled",
                                   {"#######", "#G    #", "## ####", "## ####", "#######"},
                                   {},
                                   {2, 1},
                                   "RIGHT",
                                   4,
                                   [](const Blueprint& b) { return !b.Ready(); }}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx::test
