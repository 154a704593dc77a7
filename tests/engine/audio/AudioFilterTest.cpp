/*
 * Plays synthetic tones through the mixer and judges the high-pass and reverb filters by the
 * levels that come out. Both filters are components of one camera object, and the sources come
 * from the shared audio fixture. Steady looping tones measure the high-pass filter's frequency
 * response, while short bursts expose the reverb's tail, in the time after the direct sound has
 * ended. Levels are mostly compared as decibel ratios, so the limits hold whatever the loudness of
 * the test sound.
 */
#include <gtest/gtest.h>

#include "engine/audio/HighPassFilter.h"
#include "engine/audio/ReverbFilter.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vx::test {
namespace {

struct AudioFilterTest : ::testing::Test, AudioFixture {
    // Base classes are constructed before members, so the fixture's driver already exists here.
    SceneObject* camera = driver.GetWorld().CreateObject("Main Camera");

    /// The level in dB of a looping tone after it has passed the filters, once settled.
    double ToneLevelDb(double hz) {
        // The tone's amplitude of 0.02 leaves headroom: a resonance of 25 dB, about 18 times,
        // still peaks near 0.36.
        AudioSource* s = NewSource();
        s->loop = true;
        s->SetClip(AudioClip::FromSamples("tone", Tone(hz, 1.0, 0.02), true));
        s->Play();
        auto out = mixer.RenderSeconds(0.6);
        s->Stop();
        // A sine's RMS is its amplitude divided by √2, so 0 dB means unchanged. The first 0.3 s
        // are left out because the filter is still settling.
        return Db(Rms(out, 0.3, 0.6) / (0.02 / std::sqrt(2.0)));
    }
};

struct HighPassCase {
    const char* name;
    float cutoff, q;
    double hz;
    double minDb, maxDb;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const HighPassCase& c, std::ostream* os) { *os << c.name; }
};

struct HighPassTest : AudioFilterTest, ::testing::WithParamInterface<HighPassCase> {};

TEST_P(HighPassTest, ShapesTones) {
    const HighPassCase& c = GetParam();
    auto* hp = camera->AddComponent<HighPassFilter>();
    hp->cutoffFrequency = c.cutoff;
    hp->resonanceQ = c.q;
    double db = ToneLevelDb(c.hz);
    EXPECT_GE(db, c.minDb);
    EXPECT_LE(db, c.maxDb);
}

// The limits follow from a second-order high-pass. At the cutoff its gain equals Q, so Q 10 gives
// 20 dB, within 15 to 25. With Q 0.707, half the cutoff gives 1/√17, about -12.3 dB, within -15 to
// -9.
INSTANTIATE_TEST_SUITE_P(Cases, HighPassTest,
                         ::testing::Values(HighPassCase{"sparked200HzIsCut", 2000, 10, 200, -200, -30},
                                           HighPassCase{"sparked6kHzPasses", 2000, 10, 6000, -3, 3},
                                           HighPassCase{"sparkedRingsAtTheCutoff", 2000, 10, 2000, 15, 25},
                                           HighPassCase{"gentle6kHzPasses", 2000, 0.707f, 6000, -3, 1},
                                           HighPassCase{"gentleOctaveBelowFalls12dB", 2000, 0.707f, 1000, -15,
                                                        -9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFilterTest, DisabledFilter_letsEverythingThrough) {
    auto* hp = camera->AddComponent<HighPassFilter>();
    hp->cutoffFrequency = 2000;
    hp->resonanceQ = 10;
    hp->SetEnabled(false);
    EXPECT_NEAR(ToneLevelDb(200), 0.0, 0.1);
    // A disabled filter is absent from the mixer's count, not merely without effect.
    EXPECT_EQ(mixer.FilterCount(), 0u);
}

struct ReverbTest : AudioFilterTest {
    ReverbFilter* reverb = camera->AddComponent<ReverbFilter>();

    /// Renders a 20 ms burst and what follows it.
    std::vector<float> Burst(double seconds) {
        AudioSource* s = NewSource();
        s->PlayOneShot(AudioClip::FromSamples("burst", Tone(800, 0.02, 0.3)));
        return mixer.RenderSeconds(seconds);
    }
};

TEST_F(ReverbTest, Bathroom_addsATailThatDecays) {
    reverb->SetPreset("bathroom");
    auto out = Burst(3.0);
    double burst = Rms(out, 0, 0.02);
    // Six windows start at 0.05, 0.30 and so on up to 1.30 s, all after the 20 ms burst, so they
    // contain only the tail.
    std::vector<double> windows;
    for (double t = 0.05; t < 1.5; t += 0.25)
        windows.push_back(Rms(out, t, t + 0.25));
    EXPECT_GT(Db(windows[0] / burst), -35) << "a tail follows the burst";
    for (std::size_t i = 1; i < windows.size(); ++i)
        EXPECT_LT(windows[i], windows[i - 1]) << "window " << i;
    EXPECT_LT(Db(Rms(out, 2.5, 3.0) / burst), -50) << "and dies away";
}

TEST_F(ReverbTest, WithoutTheFilter_thereIsNoTail) {
    reverb->SetEnabled(false);
    auto out = Burst(0.5);
    EXPECT_EQ(Rms(out, 0.05, 0.5), 0.0);
}

TEST_F(ReverbTest, UserPreset_keepsTheBathroomValues_andTheDryLevelLowersTheDirectSound) {
    reverb->SetPreset("bathroom");
    // Read before the switch to "user", which must leave these values as they are.
    float decay = reverb->decayTime, reverbLevel = reverb->reverbLevel, roomHF = reverb->roomHF;
    reverb->SetPreset("user");
    EXPECT_EQ(reverb->reverbPreset, "user");
    EXPECT_FLOAT_EQ(reverb->decayTime, decay);
    EXPECT_FLOAT_EQ(reverb->reverbLevel, reverbLevel);
    EXPECT_FLOAT_EQ(reverb->roomHF, roomHF);
    // Levels are in hundredths of a decibel: -500 is the 5 dB drop expected below.
    reverb->dryLevel = -500;
    reverb->roomLF = -1200;
    auto out = Burst(0.01);
    // Before the first reflection (7 ms) only the dry sound is heard: 5 dB down.
    EXPECT_NEAR(Db(Rms(out, 0.001, 0.006) / Rms(Tone(800, 0.02, 0.3), 0.001, 0.006)), -5.0, 0.2);
}

TEST_F(ReverbTest, LowFrequencyRoomLevel_takesTheLowEndOutOfTheTail) {
    auto tailOf = [](double hz, float roomLF) {
        // Each call builds its own fixture, so no tail from an earlier measurement leaks into the
        // next.
        AudioFixture f;
        auto* r = f.driver.GetWorld().CreateObject("cam")->AddComponent<ReverbFilter>();
        r->SetPreset("bathroom");
        r->roomLF = roomLF;
        f.NewSource()->PlayOneShot(AudioClip::FromSamples("burst", Tone(hz, 0.1, 0.3)));
        return Rms(f.mixer.RenderSeconds(0.6), 0.15, 0.6);
    };
    EXPECT_LT(Db(tailOf(80, -1200) / tailOf(80, 0)), -8);
    EXPECT_GT(Db(tailOf(2000, -1200) / tailOf(2000, 0)), -2);
}

TEST_F(ReverbTest, UnknownPreset_isReported_andChangesNothing) {
    reverb->SetPreset("bathroom");
    // Cleared so that the count below covers only the unknown preset's message.
    driver.GetEngine().Log().Clear();
    reverb->SetPreset("cathedral of sound");
    EXPECT_EQ(reverb->reverbPreset, "bathroom");
    EXPECT_FLOAT_EQ(reverb->decayTime, 1.49f);
    // Must stop the test on failure, since the next line reads the first message.
    ASSERT_EQ(driver.GetEngine().Log().Messages().size(), 1u);
    EXPECT_NE(driver.GetEngine().Log().Messages()[0].find("Main Camera"), std::string::npos);
}

TEST_F(ReverbTest, ReEnabling_startsWithoutTheOldTail) {
    reverb->SetPreset("bathroom");
    // The output is ignored; rendering past the 20 ms burst just fills the reverb, so anything
    // heard later would be old tail.
    Burst(0.05);
    reverb->SetEnabled(false);
    reverb->SetEnabled(true);
    EXPECT_LT(Rms(mixer.RenderSeconds(0.2), 0, 0.2), 1e-9);
}

} // namespace
} // namespace vx::test
