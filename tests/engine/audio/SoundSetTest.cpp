/*
 * Tests the sound set from the real content directory rather than clips made for the purpose:
 * every listed clip has to load and be audible, the music pieces have to differ, and clips that
 * play looping have to join end to start smoothly. SoundSet loads the names in MUSIC and EFFECTS
 * into one map on first use, and the tests share it. LOOPING only picks names out of those lists,
 * as the map's at() throws for a name that was not loaded. Most checks read the samples directly;
 * the last one plays a clip through a mixer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/AssetLibrary.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vx::test {
namespace {

// The sound manager's 68 clips.
const std::vector<std::string> MUSIC = {"musMenu", "musTestPrimary", "musTestAquatic", "musTestUnstable",
                                        "musOffice"};
// Each name is also the asset's name under audio/, so it has to match the content exactly. These
// 63 and the 5 music pieces make the 68 that the first test counts, so adding a clip means
// changing that number too.
const std::vector<std::string> EFFECTS = {"transitionClose",
                                          "transitionOpen",
                                          "menuOpen",
                                          "menuClose",
                                          "menuSelect",
                                          "menuCancel",
                                          "menuContinue",
                                          "menuToggle",
                                          "menuInvalid",
                                          "menuGearTurn",
                                          "menuGearPress",
                                          "menuCharacter",
                                          "menuFlicker",
                                          "testWin",
                                          "testFailReset",
                                          "testZoomIn",
                                          "testZoomOut",
                                          "testPause",
                                          "testPlay",
                                          "testSpeedUp",
                                          "progressSecurityIncrease",
                                          "progressTrustIncrease",
                                          "progressTrustMax",
                                          "progressNewUnlock",
                                          "generatorOpen",
                                          "generatorClose",
                                          "exitComplete",
                                          "blueprintLand",
                                          "blueprintStep",
                                          "blueprintConveyor",
                                          "blueprintSplash",
                                          "blueprintBridge",
                                          "blueprintPropeller",
                                          "blueprintPropellerRise",
                                          "blueprintMagnetic",
                                          "blueprintHover",
                                          "blueprintAgainstConveyor",
                                          "blueprintExplodeTick",
                                          "blueprintExplode",
                                          "blueprintUpgrade",
                                          "blueprintUpgradeInvalid",
                                          "blueprintDiscard",
                                          "blueprintOutOfBounds",
                                          "blueprintUnstable1",
                                          "blueprintUnstable2",
                                          "blueprintUnstable4",
                                          "blueprintStartLaunch",
                                          "blueprintLaunch",
                                          "blueprintTurn",
                                          "elevatorOn",
                                          "elevatorOff",
                                          "elevatorMove",
                                          "waterJet",
                                          "cutsceneAppear",
                                          "cutsceneSpark",
                                          "cutsceneHelmet",
                                          "cutsceneInfuse",
                                          "cutsceneGlow",
                                          "cutsceneFlash",
                                          "cutsceneSwarm",
                                          "cutsceneFade",
                                          "cutsceneTube",
                                          "cutsceneElectrode"};
// Played looping by the game: continuing actions, the gear, fast-forward, the
// infusion, and what the music player plays.
const std::vector<std::string> LOOPING = {"menuGearTurn",
                                          "testSpeedUp",
                                          "cutsceneInfuse",
                                          "blueprintConveyor",
                                          "elevatorMove",
                                          "blueprintExplodeTick",
                                          "blueprintHover",
                                          "blueprintPropeller",
                                          "blueprintPropellerRise",
                                          "blueprintMagnetic",
                                          "blueprintAgainstConveyor",
                                          "blueprintUnstable1",
                                          "blueprintUnstable2",
                                          "cutsceneSwarm",
                                          "cutsceneTube"};

/// The shipped sound set, synthesised once for all tests here.
const std::map<std::string, AudioClipRef>& SoundSet() {
    // A static local is set up once, on the first call, and later calls return the same map, so
    // the costly synthesis is not repeated for each test. The library and the log end with the
    // lambda, while the clip references live on in the map until the program exits.
    static const auto clips = [] {
        Diagnostics log;
        // Load hands back no error text here, so the log's echo is what can tell why a clip is
        // missing.
        log.SetEcho(true);
        AssetLibrary assets(FindContentRoot(nullptr), log);
        std::map<std::string, AudioClipRef> out;
        for (const auto* list : {&MUSIC, &EFFECTS})
            for (const std::string& name : *list)
                out[name] = assets.Load<AudioClip>("audio/" + name);
        return out;
    }();
    return clips;
}

// Takes frames, not seconds, and measures both channels, hence the division by twice the frame
// count. The shared Rms reads the left channel alone, so it would miss a sound that is only on the
// right. An empty range gives 0 instead of a division by zero.
double ClipRms(const AudioClip& clip, int from, int to) {
    double sum = 0;
    for (int f = from; f < to; ++f)
        for (int c = 0; c < 2; ++c)
            sum += clip.Sample(f, c) * clip.Sample(f, c);
    return to > from ? std::sqrt(sum / (2.0 * (to - from))) : 0.0;
}

TEST(SoundSetTest, All68Clips_areDefined_audible_andWithinRange) {
    EXPECT_EQ(MUSIC.size() + EFFECTS.size(), 68u);
    for (const auto& [name, clip] : SoundSet()) {
        // Ends the test at the first clip that is missing, because the lines below dereference it.
        ASSERT_TRUE(clip) << name << " does not load";
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Seconds(), 0.04) << name;
        // -40 dB is an RMS of 0.01 of full scale. Db raises the ratio to at least 1e-12, so a clip
        // of nothing but zeros gives -240 and fails plainly instead of taking the logarithm of
        // zero.
        EXPECT_GT(Db(ClipRms(*clip, 0, clip->Frames())), -40) << name << " is (nearly) silent";
    }
}

TEST(SoundSetTest, Music_isFiveDistinctLoopsOfAtLeast30Seconds) {
    for (const std::string& name : MUSIC) {
        const AudioClip& clip = *SoundSet().at(name);
        // Thirty seconds also leave room for the ten that are compared frame by frame below.
        EXPECT_GE(clip.Seconds(), 30.0) << name;
        EXPECT_TRUE(clip.Loopable()) << name;
    }
    // Distinct pieces: the first ten seconds of any two barely correlate.
    const int frames = Frames(10.0);
    // Starting b after a visits each pair once and never compares a piece with itself: five pieces
    // make ten pairs.
    for (std::size_t a = 0; a < MUSIC.size(); ++a)
        for (std::size_t b = a + 1; b < MUSIC.size(); ++b) {
            const AudioClip& x = *SoundSet().at(MUSIC[a]);
            const AudioClip& y = *SoundSet().at(MUSIC[b]);
            double xy = 0, xx = 0, yy = 0;
            for (int f = 0; f < frames; ++f) {
                double p = x.Sample(f, 0), q = y.Sample(f, 0);
                xy += p * q, xx += p * p, yy += q * q;
            }
            // Dividing by both energies takes the loudness out: a piece against a louder or
            // quieter copy of itself gives 1, unrelated ones come near 0. The absolute value makes
            // an inverted copy count as the same piece. If one of the two were silent this would
            // be 0 / 0, and NaN is not less than 0.3, so the check fails then too.
            EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy), 0.3) << MUSIC[a] << " and " << MUSIC[b];
        }
}

TEST(SoundSetTest, LoopingClips_joinTheirEndToTheirStartWithoutAJump) {
    // Copied so that the music can be added; the music loops as well but is not named in LOOPING.
    std::vector<std::string> loops = LOOPING;
    loops.insert(loops.end(), MUSIC.begin(), MUSIC.end());
    for (const std::string& name : loops) {
        const AudioClip& clip = *SoundSet().at(name);
        ASSERT_TRUE(clip.Loopable()) << name;
        const int last = clip.Frames() - 1;
        for (int c = 0; c < 2; ++c) {
            // The step across the seam is no bigger than the clip's ordinary steps.
            std::vector<float> steps;
            // Gathers the steps between neighbouring frames inside the clip. The step from the
            // last frame back to the first is left out, since it is the one to be judged against
            // them.
            for (int f = 1; f <= last; ++f)
                steps.push_back(std::fabs(clip.Sample(f, c) - clip.Sample(f - 1, c)));
            // Puts the 99th percentile in its sorted place without sorting the rest: of 1000
            // steps, the one at index 990. The largest step would be a poor measure, since a
            // single sharp attack inside the clip would then excuse a click at the seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            // The floor of 0.002 keeps a very quiet or smooth clip from being held to almost no
            // step at all; the seam may then still jump by 1.5 * 0.002 = 0.003.
            float usual = std::max(steps[steps.size() * 99 / 100], 0.002f);
            EXPECT_LE(std::fabs(clip.Sample(0, c) - clip.Sample(last, c)), 1.5f * usual)
                << name << " channel " << c;
        }
    }
}

TEST(SoundSetTest, LoopingClip_playsAroundTheSeamInTheMixer) {
    AudioFixture f;
    AudioSource* s = f.NewSource();
    // Loop is on before the position is set and the clip played; without it the source would run
    // out after 0.01 s.
    s->loop = true;
    s->SetClip(SoundSet().at("blueprintConveyor"));
    // Starts 0.01 s before the end, so the 0.05 s rendered below cross the seam once and stop 0.04
    // s into the next round.
    s->SetPlayPosition(s->Clip()->Seconds() - 0.01);
    s->Play();
    f.mixer.RenderSeconds(0.05);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->PlayPosition(), 0.04, 1e-3);
}

} // namespace
} // namespace vx::test
