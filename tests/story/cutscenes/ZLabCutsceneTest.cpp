/*
 * Plays the finale of ZLabCutscene for both answers to its question. After a Yes, the swarm's
 * objects are counted on every frame, because they come and go, and the pace is worked out
 * afterwards from the sound log. That test then follows the cutscene through its flash and credits
 * until its object is gone. After a No, it is enough that the scene changes and neither swarm nor
 * credits appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/progress/SaveData.h"
#include "game/story/cutscenes/ZLabBubble.h"
#include "game/story/cutscenes/ZLabCutscene.h"
#include "game/story/cutscenes/ZLabSpark.h"
#include "tests/story/cutscenes/CutsceneRun.h"

namespace vx::test {
namespace {

// CheckFlag tells only whether a flag is there; counting also shows one that was added twice.
std::size_t CountOf(const std::vector<std::string>& flags, const std::string& flag) {
    return static_cast<std::size_t>(std::count(flags.begin(), flags.end(), flag));
}

/// The whole finale after "Yes", on both screen shapes, watched frame by frame.
TEST(ZLabCutscene, theWholeFinale_poolsStayWithinTheirSize_sparksAreReused_andTheCreditsSetVitalFlareOnce) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        CutsceneRun run(width, height);
        ASSERT_TRUE(run.Start("ZLabCutscene", {})) << ::testing::PrintToString(run.game.Log());
        SoundLog& log = run.Listen();
        // A Ref and not a plain pointer, because the cutscene's object is removed during this test
        // and the last check needs the Ref to turn false.
        const Ref<ZLabCutscene> lab(run.Find<ZLabCutscene>());
        ASSERT_TRUE(lab);
        // Taken now, since the image is read after the cutscene that leads to it has gone.
        const Ref<Image> emblem(lab->creditsImages.front().Get());
        ASSERT_TRUE(run.UntilTalk(2));
        EXPECT_EQ(run.Box()->speaker, "Z!");
        ASSERT_TRUE(run.TalkThrough("Left"));
        std::size_t mostSparks = 0, mostBubbles = 0, launchesBeforeFlash = 0;
        bool flashed = false;
        const int frames = run.game.FramesUntil(
            [&] {
                mostSparks = std::max(mostSparks, run.GetWorld().FindComponents<ZLabSpark>(true).size());
                mostBubbles = std::max(mostBubbles, run.GetWorld().FindComponents<ZLabBubble>(true).size());
                // The tube becoming active marks the flash. The launches are counted on that first
                // frame alone, so a later launch makes the two totals differ.
                if (!flashed && lab->tube && lab->tube->ActiveSelf()) {
                    flashed = true;
                    launchesBeforeFlash = log.Times("cutsceneSpark").size();
                }
                return run.game.Save()->CheckFlag("VitalFlare");
            },
            2000);
        ASSERT_GE(frames, 0) << "the credits come";
        EXPECT_LE(mostSparks, static_cast<std::size_t>(lab->maxSparks));
        EXPECT_LE(mostBubbles, static_cast<std::size_t>(lab->maxBubbles));
        EXPECT_GT(mostBubbles, 3u);
        const std::vector<double> launches = log.Times("cutsceneSpark");
        // If each launch needed a new spark and none ever left, the launches could not outnumber
        // the most sparks found at once.
        EXPECT_GT(launchesBeforeFlash, mostSparks) << "sparks that left came back for later launches";
        EXPECT_EQ(launches.size(), launchesBeforeFlash) << "no launch after the yellow flash";
        // The swarm's pace: 160 at first, then at least 300, the third under 1.3 s after the second.
        ASSERT_GE(launches.size(), 3u);
        EXPECT_NEAR(launches[1] - launches[0], 2, 0.021);
        EXPECT_LT(launches[2] - launches[1], 1.3);
        // The yellow pulses: 2.25 s after the swarm starts, then pauses shrinking by a quarter.
        const std::vector<double> pulses = log.Times("cutsceneGlow");
        ASSERT_GE(pulses.size(), 3u);
        EXPECT_NEAR(pulses[0] - launches[0], 2.25, 0.021);
        const double firstGap = pulses[1] - pulses[0], secondGap = pulses[2] - pulses[1];
        // A gap is a fixed 0.5 s plus the pause, so the 0.5 comes off before comparing. Pauses of
        // 1 and 0.75 s make gaps of 1.5 and 1.25 s, whose own ratio would be about 0.83.
        EXPECT_NEAR((secondGap - 0.5) / (firstGap - 0.5), 0.75, 0.05) << "each pause 0.75 of the one before";

        // After the flash the menu player falls silent; the credits fade in over the black.
        EXPECT_FLOAT_EQ(log.menuVolume, 0);
        EXPECT_FALSE(lab->sparkParent) << "the swarm's container went with the flash";
        // The cutscene still exists here; it goes during the three seconds that follow.
        lab->ShowCredits(); // a second time adds nothing
        EXPECT_EQ(CountOf(run.game.Save()->flags, "VitalFlare"), 1u);
        run.game.Seconds(3);
        ASSERT_TRUE(emblem);
        EXPECT_FLOAT_EQ(emblem->GetColor().a, 1);
        EXPECT_FALSE(lab) << "the cutscene's object goes at its end; the credits stay";
    }
}

TEST(ZLabCutscene, aNo_leavesForTheExperimentalTests_withoutTheCredits) {
    CutsceneRun run;
    ASSERT_TRUE(run.Start("ZLabCutscene", {}));
    ASSERT_TRUE(run.UntilTalk(2));
    ASSERT_TRUE(run.TalkThrough("Right"));
    ASSERT_GE(run.game.FramesUntil([&] { return run.game.Scene() == "ZSparkedTests"; }, 200), 0);
    // Waits on in the new scene, so that credits arriving late would still be noticed.
    run.game.Seconds(5);
    EXPECT_FALSE(run.game.Save()->CheckFlag("VitalFlare"));
    EXPECT_TRUE(run.GetWorld().FindComponents<ZLabSpark>(true).empty()) << "no swarm";
}

} // namespace
} // namespace vx::test
