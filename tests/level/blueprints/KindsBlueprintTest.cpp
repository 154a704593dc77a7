// All blueprint kinds side by side: which template each takes for its own, the
// callbacks on the states of their animations, and the sounds each plays, on its
// own source and through the sound manager.

#include <gtest/gtest.h>

#include <map>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorController.h"
#include "game/level/blueprints/SecurityBlueprint.h"
#include "game/level/callbacks/BlastReady.h"
#include "game/level/callbacks/BridgeCompleted.h"
#include "game/level/callbacks/ExplodeCompleted.h"
#include "game/level/callbacks/ExplodeFadeCompleted.h"
#include "game/level/callbacks/JumpReady.h"
#include "game/level/callbacks/LaunchReady.h"
#include "game/level/callbacks/TeleportInCompleted.h"
#include "game/level/callbacks/TeleportOutCompleted.h"
#include "game/level/callbacks/TurnReady.h"
#include "game/level/controller/Level.h"
#include "game/level/interfaces/LevelSounds.h"
#include "tests/level/fixtures/k_Kinds.h"

namespace vx::test {

namespace {

// Every kind's table of moves (the kind files instantiate it): placed from its
// real template, of its own class, it starts exactly these moves.
TEST_P(KindMovesTest, startsTheseMoves) {
    const KindMoveCase& c = GetParam();
    LevelHarness level(Map(c.tiles, c.terrain));
    // A fixture with problems stops the case here and names the first one, instead of showing up
    // later as a wrong move. The message is built only when the check fails, so front() is not
    // called on an empty list.
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    Blueprint* b = PlaceKind(level, c.kind, c.start);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Type().name, c.kind) << "the template's blueprint is of its own class";
    // Asks for as many moves as the row lists and compares the two lists whole, order included.
    // What the blueprint does after the last listed move is not looked at.
    EXPECT_EQ(Moves(level, *b, c.moves.size()), c.moves);
}

// Each name serves both as the template's file name under prefabs/level/ and as the expected class
// name, so the two have to stay equal. A kind left out of this list is not checked by the
// ownership test below.
const std::vector<std::string> KINDS = {"BridgeBlueprint",    "ExplosiveBlueprint", "HoverBlueprint",
                                        "LightBlueprint",     "MagneticBlueprint",  "TurboBlueprint",
                                        "SecurityBlueprint",  "Unstable1Blueprint", "Unstable2Blueprint",
                                        "Unstable3Blueprint", "Unstable4Blueprint"};

// Goes through the full square of kinds: each of the 11 is asked about all 11 templates and may
// say yes to its own alone. It must also refuse the plain blueprint's template and null.
TEST(Kinds, IsCurrentUpgrade_eachKindOwnsExactlyItsOwnTemplate) {
    LevelHarness level(Map({"##########", "#G       #", "##########"}));
    auto load = [&](const std::string& kind) {
        return level.GetEngine().Assets().Load<Template>("prefabs/level/" + kind);
    };
    const TemplateRef basic = load("Blueprint");
    // Without this check a template that failed to load would turn the question about the plain
    // blueprint into a second question about null, and the test would still pass.
    ASSERT_TRUE(basic);
    for (const std::string& kind : KINDS) {
        Blueprint* b = PlaceKind(level, kind, {3, 1});
        ASSERT_NE(b, nullptr) << kind;
        EXPECT_EQ(b->Type().name, kind) << "the template carries a component of its own class";
        for (const std::string& other : KINDS)
            EXPECT_EQ(b->IsCurrentUpgrade(load(other)), other == kind) << kind << " asked about " << other;
        EXPECT_FALSE(b->IsCurrentUpgrade(basic)) << kind;
        EXPECT_FALSE(b->IsCurrentUpgrade(nullptr)) << kind;
        // Each kind is placed in the same cell and no step runs inside the loop, so the old
        // blueprint is taken out at once rather than left standing there for the next kind.
        level.GetEngine().GetWorld().RemoveNow(&b->Object());
    }
}

// One state of one animator controller and the callback it has to carry. The type is given as a
// function pointer, so that rows for different callback classes fit into one table.
struct CallbackCase {
    const char* controller;
    const char* state;
    bool (*carries)(const StateCallback&);
    friend void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.controller << ":" << c.state; }
};

// Casting the pointer gives null on a mismatch instead of throwing, so a wrong callback is an
// ordinary failed check. A class derived from T would pass too.
template <class T> bool Is(const StateCallback& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

class KindCallbacksTest : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(KindCallbacksTest, Controller_stateCarriesExactlyItsCallback) {
    const CallbackCase& c = GetParam();
    // The map plays no part here: the level is built for its engine, whose asset library loads the
    // controller.
    LevelHarness level(Map({"#####", "#G  #", "#####"}));
    auto controller =
        level.GetEngine().Assets().Load<AnimatorController>(std::string("anim/level/") + c.controller);
    ASSERT_TRUE(controller);
    const int state = controller->FindState(c.state);
    // Has to stop the test before the cast below, since a negative index turned into size_t would
    // read far outside the list of states.
    ASSERT_GE(state, 0);
    const auto& callbacks = controller->States()[static_cast<std::size_t>(state)].callbacks;
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_TRUE(c.carries(*callbacks.front()));
    // No other state of the controller carries a callback.
    int carrying = 0;
    // Counts states and not callbacks, so a state with two of them would still add one here.
    for (const auto& s : controller->States())
        carrying += s.callbacks.empty() ? 0 : 1;
    // Has to match the number of rows the table holds for the controller: two for
    // ExplosiveBlueprint and Unstable4Blueprint, four for SecurityBlueprint, one for
    // BridgeBlueprint and Explosion. Together with those rows, the total shows that no unlisted
    // state carries a callback. A new callback on a state therefore needs both a row and a new
    // number here.
    const int expected =
        std::string(c.controller) == "ExplosiveBlueprint" || std::string(c.controller) == "Unstable4Blueprint"
            ? 2
        : std::string(c.controller) == "SecurityBlueprint" ? 4
                                                           : 1;
    EXPECT_EQ(carrying, expected);
}

// The test names join controller and state because the state alone is not unique: ExplodeFade
// appears under both ExplosiveBlueprint and Explosion, and two tests of one suite may not share a
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, KindCallbacksTest,
    ::testing::Values(CallbackCase{"BridgeBlueprint", "Bridge", Is<BridgeCompleted>},
                      CallbackCase{"ExplosiveBlueprint", "Explode", Is<ExplodeCompleted>},
                      CallbackCase{"ExplosiveBlueprint", "ExplodeFade", Is<ExplodeFadeCompleted>},
                      // The effect left where something breaks ends on the same fade callback.
                      CallbackCase{"Explosion", "ExplodeFade", Is<ExplodeFadeCompleted>},
                      CallbackCase{"SecurityBlueprint", "Jump", Is<JumpReady>},
                      CallbackCase{"SecurityBlueprint", "Launch", Is<LaunchReady>},
                      CallbackCase{"SecurityBlueprint", "Blast", Is<BlastReady>},
                      CallbackCase{"SecurityBlueprint", "Turn", Is<TurnReady>},
                      CallbackCase{"Unstable4Blueprint", "TeleportOut", Is<TeleportOutCompleted>},
                      CallbackCase{"Unstable4Blueprint", "TeleportIn", Is<TeleportInCompleted>}),
    [](const auto& info) { return std::string(info.param.controller) + "_" + info.param.state; });

// ---- Sounds ------------------------------------------------------------------

/// What the own source holds: the clip and whether it loops.
struct OwnSound {
    std::string clip;
    bool loop;
    // Compares both fields, so the same clip going from looping to not looping counts as a change
    // of sound.
    bool operator==(const OwnSound&) const = default;
    friend void PrintTo(const OwnSound& s, std::ostream* os) { *os << s.clip << (s.loop ? " (loop)" : ""); }
};

// One scenario and all it should be heard to play. Sounds on the blueprint's own source and sounds
// through the manager are listed apart, so the order between the two lists is not tested. An empty
// list demands that nothing was played that way.
struct SoundCase {
    const char* name;
    const char* kind;
    std::vector<std::string> tiles, terrain;
    Vec2i start;
    // In the rows below 0 is a jump, 1 a launch, 2 a blast and 3 a turn.
    int command; // SetCommand on a security blueprint; -1 for none
    int steps;
    std::vector<OwnSound> own;         // each change of the own source's clip, in order
    std::vector<std::string> oneShots; // through the sound manager, in order
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class KindSoundsTest : public ::testing::TestWithParam<SoundCase> {};

// Swaps in a sound manager that records clips by name, then runs the level one step at a time and
// looks at the blueprint's own source after each. It reads the clip and its loop flag but not
// whether the source is playing, so a sound that was stopped and left in place looks the same
// here.
TEST_P(KindSoundsTest, Blueprint_playsTheseSounds) {
    const SoundCase& c = GetParam();
    LevelHarness level(Map(c.tiles, c.terrain));
    ASSERT_TRUE(level.Problems().empty()) << level.Problems().front();
    SceneObject* manager = level.GetEngine().GetWorld().CreateObject("NamedClipSounds");
    auto* sounds = manager->AddComponent<RecordingLevelSounds>();
    sounds->clipsByName = true;
    // Put in place before the blueprint exists, so the record covers it from its first step.
    level.GetLevel().soundManager = manager;
    Blueprint* b = PlaceKind(level, c.kind, c.start);
    ASSERT_NE(b, nullptr);
    // The cast to a reference throws if a row gives a command to another kind, so such a mistake
    // in the table cannot pass unnoticed.
    if (c.command >= 0) dynamic_cast<SecurityBlueprint&>(*b).SetCommand(c.command);
    // The source may go away with its blueprint before the steps are used up, as when an explosive
    // one has finished fading. The Ref then turns empty, where a plain pointer would dangle.
    const Ref<AudioSource> source(b->soundPlayer.Get());
    ASSERT_TRUE(source);
    std::vector<OwnSound> own;
    for (int i = 0; i < c.steps && source; ++i) {
        level.Steps(1);
        // Checked again after the step, because that step may be the one that removed the source.
        // A source without a clip has nothing to note yet.
        if (!source || !source->Clip()) continue;
        const OwnSound now{source->Clip()->Name(), source->loop};
        // Notes a sound only when it differs from the last one noted, so a loop held for 100 steps
        // gives one entry. A clip that comes back after another is noted again, while one replaced
        // within a single step is missed.
        if (own.empty() || !(own.back() == now)) own.push_back(now);
    }
    EXPECT_EQ(own, c.own);
    EXPECT_EQ(sounds->OneShots(), c.oneShots);
}

// The walkway at y = 3 ends after x = 2 and a wall stands at x = 7. The hover row's budget follows
// from that: 25 steps to walk into (3, 3), 3 * 33 to hover to (6, 3), 2 * 13 to fall to (6, 1) and
// 5 to spare for the landing, 155 in all.
const std::vector<std::string> GAP = {"##########", "#G     # #", "###      #", "#        #", "##########"};

// Maps are written top row first while cells count y from the bottom: in
// securityJumpBreaksTheFloor the start (3, 2) is right above the B at (3, 1). Step budgets are
// built from the time for one cell, at 0.02 s a step: 25 steps at 2 cells per second, 33 at 1.5,
// 13 at 4 and 50 at 1. Changing a speed or a map means working out the budget again, or the run
// may end before the last expected sound or take in one too many.
INSTANTIATE_TEST_SUITE_P(
    Table, KindSoundsTest,
    ::testing::Values(
        SoundCase{"bridge",
                  "BridgeBlueprint",
                  {"#########", "#G      #", "#       #", "#### ####", "#########"},
                  {},
                  {2, 2},
                  -1,
                  200,
                  {},
                  {"blueprintBridge"}},
        SoundCase{"explosive",
                  "ExplosiveBlueprint",
                  {"########", "#G     #", "########"},
                  {},
                  {2, 1},
                  -1,
                  200,
                  {{"blueprintExplodeTick", true}},
                  {"blueprintExplode"}},
        // Hovering over the gap until the wall, then the fall and its landing.
        SoundCase{"hover",
                  "HoverBlueprint",
                  GAP,
                  {},
                  {2, 3},
                  -1,
                  25 + 3 * 33 + 2 * 13 + 5,
                  {{"blueprintHover", true}},
                  {"blueprintLand"}},
        SoundCase{"lightRiseAndFloat",
                  "LightBlueprint",
                  {"#######", "#######", "#G    #", "### ###", "### ###", "#######"},
                  {".......", ".......", "...~...", "...~...", "...~...", "......."},
                  {3, 1},
                  -1,
                  50 + 33,
                  {{"blueprintPropellerRise", true}, {"blueprintPropeller", true}},
                  {}},
        SoundCase{"magneticAlongMetal",
                  "MagneticBlueprint",
                  {"#########", "###MMM###", "#G      #", "#########"},
                  {},
                  {2, 1},
                  -1,
                  25 + 3 * 33,
                  {{"blueprintMagnetic", true}},
                  {}},
        SoundCase{"magneticUnderAConveyor",
                  "MagneticBlueprint",
                  {"########", "##}}}}##", "#G     #", "########"},
                  {},
                  {4, 1},
                  -1,
                  40,
                  {{"blueprintConveyor", true}},
                  {}},
        SoundCase{"turboAgainstAConveyor",
                  "TurboBlueprint",
                  {"#########", "#G      #", "###<<<###", "#########"},
                  {},
                  {2, 2},
                  -1,
                  25 + 3 * 50,
                  {{"blueprintAgainstConveyor", true}},
                  {}},
        // A jump off plain floor: the wind-up, then the launch sound (nothing broke).
        SoundCase{"securityJump",
                  "SecurityBlueprint",
                  {"#######", "#G    #", "#     #", "#######"},
                  {},
                  {3, 1},
                  0,
                  60,
                  {{"blueprintStartLaunch", false}, {"blueprintLaunch", false}},
                  {"blueprintLand"}},
        // A jump off a breakable floor: the floor goes with an explosion.
        SoundCase{"securityJumpBreaksTheFloor",
                  "SecurityBlueprint",
                  {"#######", "#G    #", "#     #", "###B###", "#######"},
                  {},
                  {3, 2},
                  0,
                  60,
                  // then it climbs out of the hole it made
                  {{"blueprintStartLaunch", false}, {"blueprintExplode", false}, {"blueprintStep", false}},
                  {"blueprintLand"}},
        // A launch whose second cell is blocked lands at once, on the own source.
        SoundCase{"securityLaunchCutShort",
                  "SecurityBlueprint",
                  {"#######", "#G  ###", "#   ###", "#######"},
                  {},
                  {2, 1},
                  1,
                  60,
                  {{"blueprintStartLaunch", false}, {"blueprintLaunch", false}, {"blueprintLand", false}},
                  {}},
        SoundCase{"securityBlast",
                  "SecurityBlueprint",
                  {"#######", "#G   ##", "#   B #", "#######"},
                  {},
                  {3, 1},
                  2,
                  60,
                  {{"blueprintStartLaunch", false}, {"blueprintExplode", false}},
                  {}},
        SoundCase{"securityTurn",
                  "SecurityBlueprint",
                  {"#######", "#G    #", "#######"},
                  {},
                  {3, 1},
                  3,
                  40,
                  {{"blueprintTurn", false}},
                  {}},
        SoundCase{"unstable1Hover",
                  "Unstable1Blueprint",
                  {"#########", "#G      #", "####    #", "#       #", "#########"},
                  {},
                  {2, 3},
                  -1,
                  2 * 25 + 33,
                  {{"blueprintUnstable1", true}},
                  {}},
        SoundCase{"unstable2AgainstAConveyor",
                  "Unstable2Blueprint",
                  {"#########", "#G      #", "###<<<###", "#########"},
                  {},
                  {2, 2},
                  -1,
                  25 + 3 * 50,
                  {{"blueprintUnstable2", true}},
                  {}},
        SoundCase{"unstable3LandsLoudly",
                  "Unstable3Blueprint",
                  {"#######", "#G    #", "#### ##", "#######"},
                  {},
                  {2, 2},
                  -1,
                  2 * 25 + 13 + 5,
                  {{"blueprintStep", false}}, // out of the hole
                  {"blueprintLand"}},
        SoundCase{"unstable4Teleport",
                  "Unstable4Blueprint",
                  {"#######", "#G    #", "#### ##", "#### ##", "#### ##", "#######"},
                  {},
                  {2, 4},
                  -1,
                  2 * 25 + 40,
                  {{"blueprintUnstable4", false}},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tick loops on the blueprint's own source until the explosion, which stops
// it and goes through the sound manager instead.
TEST(Kinds, ExplosiveBlueprint_explosion_stopsTheTickOnItsOwnSource) {
    // Covers what the table cannot see, namely whether the own source is really playing.
    LevelHarness level(Map({"########", "#G     #", "########"}));
    SceneObject* manager = level.GetEngine().GetWorld().CreateObject("NamedClipSounds");
    auto* sounds = manager->AddComponent<RecordingLevelSounds>();
    sounds->clipsByName = true;
    level.GetLevel().soundManager = manager;
    Blueprint* b = PlaceKind(level, "ExplosiveBlueprint", {2, 1});
    ASSERT_NE(b, nullptr);
    const Ref<AudioSource> source(b->soundPlayer.Get());
    ASSERT_TRUE(source);
    level.StepsUntil([&] { return source->IsPlaying(); }, 100);
    // The wait above also ends when its 100 steps run out, so the state is checked again before
    // the clip is read.
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Name(), "blueprintExplodeTick");
    EXPECT_TRUE(source->loop);
    // Stops at the step in which the explosion is recorded. The fade has only begun then, so the
    // source still exists and can be asked whether the tick went on.
    level.StepsUntil([&] { return !sounds->OneShots().empty(); }, 100);
    EXPECT_EQ(sounds->OneShots(), std::vector<std::string>{"blueprintExplode"});
    // Guards the next line, which would otherwise reach through an empty Ref if the blueprint had
    // already been removed.
    ASSERT_TRUE(source); // still fading
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
} // namespace vx::test
