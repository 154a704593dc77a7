/*
 * Plays SInfuseCutscene and ZSparkCutscene in their own scenes and checks their timing, movement
 * and endings. A test starts the scene with the flag it needs, waits for the opening talk, answers
 * it, and then steps frames until a state such as a shudder, an active spark or a saved flag
 * appears. The talk has to be finished first, because the experiment doesn't go on while a box is
 * open. Sounds are read from the SoundLog, positions from RectTransform and outcomes from the
 * save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/SaveData.h"
#include "game/services/TransitionCanvas.h"
#include "game/story/cutscenes/SInfuseCutscene.h"
#include "game/story/cutscenes/ZSparkCutscene.h"
#include "tests/story/cutscenes/CutsceneRun.h"

namespace vx::test {
namespace {

TEST(ExperimentCutscenes, theGlowInEitherCutscene_playsItsSoundOncePerPulse_every1025Seconds) {
    struct Case {
        const char* scene;
        const char* flag;
    };
    for (const Case c : {Case{"SInfuseCutscene", "SExperimentReady"}, Case{"ZSparkCutscene", "ZExperimentAgreed"}}) {
        CutsceneRun run;
        ASSERT_TRUE(run.Start(c.scene, {c.flag})) << ::testing::PrintToString(run.game.Log());
        // Listen comes after Start because it points the cutscenes already in the world at the
        // log.
        SoundLog& log = run.Listen();
        // The scene's own moments: talk through it, with "Yes" where it asks.
        for (int talk = 0; talk < 2 && run.UntilTalk(8); ++talk) ASSERT_TRUE(run.TalkThrough()) << c.scene;
        // Stops at the fifth glow or at the next box, whichever comes first, which is why four
        // glows are enough below.
        run.game.FramesUntil([&] { return log.Times("cutsceneGlow").size() >= 5 || run.Box(); }, 1200);
        const std::vector<double> glows = log.Times("cutsceneGlow");
        ASSERT_GE(glows.size(), 4u) << c.scene;
        // Sounds are heard on whole frames of 0.02 s, and 1.025 s is 51.25 frames, so a gap may
        // come out as 1.02 or 1.04. The tolerance is just over one frame.
        for (std::size_t i = 1; i < glows.size(); ++i) EXPECT_NEAR(glows[i] - glows[i - 1], 1.025, 0.021) << c.scene << " " << i;
    }
}

TEST(SInfuseCutscene, theShudderGrowsTo03After08SecondsAndTo05After11Seconds_andTheExperimentEndsRed) {
    CutsceneRun run;
    ASSERT_TRUE(run.Start("SInfuseCutscene", {"SExperimentReady"}));
    ASSERT_TRUE(run.UntilTalk(2));
    ASSERT_TRUE(run.TalkThrough());
    auto* infusion = run.Find<SInfuseCutscene>();
    // The offset is 0 until the glow starts, so the first positive value marks the moment the
    // later times are measured from.
    ASSERT_GE(run.game.FramesUntil([&] { return infusion->sparkShudderOffset > 0; }, 400), 0) << "StartGlow";
    const double glowStart = run.Now();
    EXPECT_FLOAT_EQ(infusion->sparkShudderOffset, 0.1f);
    // Runs on from the current frame and returns the time since the glow began. Each call
    // continues where the last one stopped, so offsets must be asked for in rising order. If one
    // isn't reached within 200 frames, the late time fails the check.
    auto reached = [&](float offset) {
        run.game.FramesUntil([&] { return infusion->sparkShudderOffset >= offset - 1e-4f; }, 200);
        return run.Now() - glowStart;
    };
    EXPECT_NEAR(reached(0.3f), 0.8, 0.021);
    EXPECT_NEAR(reached(0.5f), 1.1, 0.021);

    // The spark shudders around where it was placed, within the offset.
    RectTransform* spark = infusion->spark->GetComponent<RectTransform>();
    // The spark's resting place in the scene; it has to change here if the spark is moved there.
    const Vec2 base{0, 36};
    for (int frame = 0; frame < 20; ++frame) {
        run.game.Frames(1);
        const Vec2 at = spark->AnchoredPosition();
        // The offset limits each axis separately, so at 0.5 the spark may be up to about 0.71 from
        // its base along a diagonal.
        EXPECT_LE(std::abs(at.x - base.x), infusion->sparkShudderOffset + 1e-3f);
        EXPECT_LE(std::abs(at.y - base.y), infusion->sparkShudderOffset + 1e-3f);
    }
    // The red panel fades in, the experiment stops, the red fades out, and the flag is set at the end.
    ASSERT_GE(run.game.FramesUntil([&] { return !infusion->view->ActiveSelf(); }, 1000), 0);
    // The red is nearly opaque in the frame in which the view is switched off, so it covers the
    // change.
    EXPECT_GT(infusion->redPanel->GetColor().a, 0.8f);
    ASSERT_GE(run.game.FramesUntil([&] { return infusion->redPanel->GetColor().a <= 0; }, 60), 0);
    // The talk after the experiment is still to come, and the flag is set only once that is over.
    EXPECT_FALSE(run.game.Save()->CheckFlag("SInfused"));
    ASSERT_TRUE(run.UntilTalk(5));
    EXPECT_EQ(run.Box()->speaker, "S") << "the spark speaks first, then Q";
    ASSERT_TRUE(run.TalkThrough());
    auto* overlay = run.Find<TransitionCanvas>();
    const Image* icon = overlay->loadingIcon->GetComponent<Image>();
    // Kept from before the flag is set, so the last colour check can tell a real change from a
    // colour that was already there.
    const Color before = icon->GetColor();
    ASSERT_GE(run.game.FramesUntil([&] { return run.game.Save()->CheckFlag("SInfused"); }, 200), 0);
    EXPECT_EQ(icon->GetColor(), overlay->sparkColors.back()) << "the overlay's spark takes the infused colour at once";
    EXPECT_NE(icon->GetColor(), before);
    ASSERT_GE(run.game.FramesUntil([&] { return run.game.Scene() == "Office"; }, 200), 0)
        << "leaves for the office: " << run.game.Scene();
}

TEST(SInfuseCutscene, aNo_leavesBeforeTheEnd_soTheExperimentIsOfferedAgain_withTheRepeatLines) {
    CutsceneRun run;
    ASSERT_TRUE(run.Start("SInfuseCutscene", {"SExperimentReady"}));
    ASSERT_TRUE(run.UntilTalk(2));
    const std::string first = run.Line();
    // "Right" answers the question with No; lines without a question are still passed with the
    // middle button.
    ASSERT_TRUE(run.TalkThrough("Right"));
    run.game.Seconds(2);
    EXPECT_FALSE(run.game.Save()->CheckFlag("SInfused"));
    // Two flags keep the visits apart: SInfuseMet records that the talk took place and selects the
    // repeat lines, while SInfused is left for a finished experiment.
    EXPECT_TRUE(run.game.Save()->CheckFlag("SInfuseMet"));
    // Loaded through the driver and not through Start, which would boot the game again.
    ASSERT_TRUE(run.game.Driver().LoadScene("SInfuseCutscene"));
    ASSERT_TRUE(run.UntilTalk(2));
    EXPECT_NE(run.Line(), first) << "a later visit opens with the repeat lines";
    EXPECT_EQ(run.Line(), run.Find<SInfuseCutscene>()->repeatEntranceDialogues.front().text);
}

TEST(ZSparkCutscene, theFlyingSparkStopsOnceItsXIsMinus320OrLess_whateverItsY) {
    struct Case {
        Vec2 start;
        Vec2 end; // where it rests
    };
    // The target is (-320, 200), but x alone decides whether the spark flies. From (-319, 600) one
    // unit of x is left and 400 of y, and both arrive together. From (-320, -50) nothing is left
    // in x, so y stays at -50.
    const Case cases[] = {
        {{0, 40}, {-320, 200}},      // the scene's own start: it reaches its target
        {{-200, -200}, {-320, 200}}, // from below
        {{-319, 600}, {-320, 200}},  // one unit short, far above: it still goes all the way
        {{-320, -50}, {-320, -50}},  // already there: it does not move, its y stays
        {{-500, 300}, {-500, 300}},  // beyond: the same
    };
    for (const Case& c : cases) {
        CutsceneRun run;
        ASSERT_TRUE(run.Start("ZSparkCutscene", {"ZExperimentAgreed"}));
        auto* cut = run.Find<ZSparkCutscene>();
        RectTransform* spark2 = cut->spark2->GetComponent<RectTransform>();
        // Placed while the spark is still inactive, so the flight after FlashRed begins from the
        // row's position.
        spark2->SetAnchoredPosition(c.start);
        ASSERT_TRUE(run.UntilTalk(2));
        ASSERT_TRUE(run.TalkThrough());
        ASSERT_GE(run.game.FramesUntil([&] { return cut->spark2->Object().ActiveSelf(); }, 800), 0) << "FlashRed";
        run.game.Seconds(2.8); // every flight here is over by then, before Z speaks again
        const Vec2 rest = spark2->AnchoredPosition();
        EXPECT_NEAR(rest.x, c.end.x, 1e-3) << c.start.x << "," << c.start.y;
        EXPECT_NEAR(rest.y, c.end.y, 0.01) << c.start.x << "," << c.start.y;
        // Five more frames must leave the position exactly equal, so the spark isn't still
        // creeping towards its end.
        run.game.Seconds(0.1);
        EXPECT_EQ(spark2->AnchoredPosition(), rest) << "the flight is over";
    }
}

TEST(ZSparkCutscene, theSparkSpiralsIntoTheHelmet_whichLightsUp_andTheSceneEndsWithZSparked) {
    CutsceneRun run;
    ASSERT_TRUE(run.Start("ZSparkCutscene", {"ZExperimentAgreed"}));
    auto* cut = run.Find<ZSparkCutscene>();
    RectTransform* spark = cut->spark->GetComponent<RectTransform>();
    // The sprite before the experiment, to compare with once the spark has gone in.
    const auto idle = cut->helmet->GetSprite();
    ASSERT_TRUE(run.UntilTalk(2));
    ASSERT_TRUE(run.TalkThrough());
    // The spark ends at (0, 0), so the length of its position is its distance from the goal.
    float last = spark->AnchoredPosition().Magnitude();
    int turning = 0;
    Vec2 before = spark->AnchoredPosition();
    // The limit of 1000 frames ends the loop even if the spark is never switched off.
    while (cut->spark->Object().ActiveSelf() && turning < 1000) {
        run.game.Frames(1);
        const Vec2 at = spark->AnchoredPosition();
        EXPECT_LE(at.Magnitude(), last + 1e-3f) << "always inwards";
        // Clockwise: the cross product of two following positions is negative.
        if (at.Magnitude() > 1) {
            // With y pointing up, a step from (1, 0) to (0, -1) is clockwise and gives 1 * -1 - 0
            // * 0 = -1. The small allowance lets a spark that stands still pass, and within one
            // unit of the centre the direction isn't checked.
            EXPECT_LE(before.x * at.y - before.y * at.x, 1e-3f);
        }
        last = at.Magnitude(), before = at, ++turning;
    }
    EXPECT_EQ(spark->AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_NE(cut->helmet->GetSprite(), idle) << "the helmet's active picture";
    ASSERT_TRUE(run.UntilTalk(15)); // Z, sparked, speaks
    EXPECT_EQ(run.Box()->speaker, "Z!");
    ASSERT_TRUE(run.TalkThrough());
    ASSERT_GE(run.game.FramesUntil([&] { return run.game.Save()->CheckFlag("ZSparked"); }, 200), 0);
}

} // namespace
} // namespace vx::test
