/*
 * Checks what the listener does to the mix, and how sources move on under different outputs. The
 * listener tests render through the fixture's mixer, which has no output of its own, so sound
 * advances by the seconds a test asks for, and the returned samples and the play positions can be
 * compared with exact sums. The output tests build their own HeadlessDriver instead, because the
 * call to InstallAudio, its timing and its output are what they examine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vx::test {
namespace {

struct AudioListenerTest : ::testing::Test, AudioFixture {};

TEST_F(AudioListenerTest, Pause_silencesOnlySourcesThatDoNotIgnoreIt_andTheyKeepTheirPlace) {
    AudioSource* level = NewSource("level");
    AudioSource* music = NewSource("music");
    music->ignoreListenerPause = true;
    level->SetClip(RampClip(2.0));
    music->SetClip(ConstantClip(0.1f, 2.0));
    level->Play();
    level->PlayOneShot(ConstantClip(0.05f, 2.0));
    music->Play();
    mixer.RenderSeconds(0.25);

    listener.SetPaused(true);
    auto paused = mixer.RenderSeconds(0.5);
    // The ramp and the 0.05 one-shot both belong to the paused side, so what remains is the
    // constant 0.1, whose RMS is 0.1 too.
    EXPECT_NEAR(Rms(paused, 0, 0.5), 0.1, 1e-3) << "only the music is heard";
    EXPECT_NEAR(level->PlayPosition(), 0.25, 1e-4);
    EXPECT_NEAR(music->PlayPosition(), 0.75, 1e-4);
    EXPECT_TRUE(level->IsPlaying()) << "the listener's pause is not the source's own";

    listener.SetPaused(false);
    auto resumed = mixer.RenderSeconds(0.001);
    // The first frame after the pause holds three sounds. Taking off the two constants leaves the
    // ramp alone: 0.25 s into a 2 s ramp is 0.5 * 0.25 / 2 = 0.0625, which RampFrame turns back
    // into a frame number.
    float levelPart = resumed[0] - 0.1f - 0.05f;
    EXPECT_NEAR(RampFrame(levelPart, 2.0), Frames(0.25), 3);
}

struct VolumeCase {
    const char* name;
    float listenerVolume, sourceVolume;
    bool ignoresListener;
    // The listener's volume, held to at most 1, times the source's; a source that ignores the
    // listener keeps just its own.
    float expectedGain;
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
};

struct ListenerVolumeTest : AudioListenerTest, ::testing::WithParamInterface<VolumeCase> {};

TEST_P(ListenerVolumeTest, ScalesSourcesThatDoNotIgnoreIt) {
    const VolumeCase& c = GetParam();
    listener.SetVolume(c.listenerVolume);
    AudioSource* s = NewSource();
    s->ignoreListenerVolume = c.ignoresListener;
    s->SetVolume(c.sourceVolume);
    s->SetClip(ConstantClip(0.5f, 1.0));
    s->Play();
    s->PlayOneShot(ConstantClip(0.2f, 1.0));
    // The clip and the one-shot add up to 0.7 before any gain, so both must be scaled alike. With
    // both volumes at 0.5 that gives 0.7 * 0.25 = 0.175.
    EXPECT_NEAR(SampleAfter(0.01), 0.7f * c.expectedGain, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListenerVolumeTest,
                         ::testing::Values(VolumeCase{"full", 1.0f, 1.0f, false, 1.0f},
                                           VolumeCase{"half", 0.5f, 1.0f, false, 0.5f},
                                           VolumeCase{"soundVolumeTwice", 0.5f, 0.5f, false, 0.25f},
                                           VolumeCase{"silent", 0.0f, 1.0f, false, 0.0f},
                                           VolumeCase{"ignored", 0.25f, 0.8f, true, 0.8f},
                                           VolumeCase{"aboveOneIsOne", 3.0f, 1.0f, false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioListenerTest, Volume_ofNoNumber_isSilence) {
    listener.SetVolume(std::nanf(""));
    EXPECT_EQ(listener.Volume(), 0.0f);
}

TEST(AudioOutputTest, NullOutput_advancesSourcesWithRealTime_evenWhileGameTimeStands) {
    HeadlessDriver driver{{}};
    InstallAudio(driver.GetEngine());
    driver.GetEngine().GetTime().SetTimeScale(0);
    AudioSource* s = driver.GetWorld().CreateObject("s")->AddComponent<AudioSource>();
    s->SetClip(ConstantClip(0.1f, 0.5));
    s->Play();
    driver.RunSeconds(0.3);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->PlayPosition(), 0.3, 0.001);
    // Brings the total to 0.6 s, past the end of the 0.5 s clip.
    driver.RunSeconds(0.3);
    EXPECT_FALSE(s->IsPlaying()) << "the clip has ended after 0.5 s of real time";
}

TEST(AudioOutputTest, InstallAudio_twice_keepsTheFirstMixer) {
    HeadlessDriver driver{{}};
    AudioMixer& first = InstallAudio(driver.GetEngine());
    EXPECT_EQ(&InstallAudio(driver.GetEngine()), &first);
    EXPECT_EQ(driver.GetEngine().Get<AudioListener>(), &first.Listener());
}

TEST(AudioOutputTest, SourcesMadeBeforeTheMixer_joinItWhenTheyPlay) {
    HeadlessDriver driver{{}};
    // No mixer exists yet, so the source cannot be joined to one when it is made; Play has to do
    // that.
    AudioSource* s = driver.GetWorld().CreateObject("s")->AddComponent<AudioSource>();
    AudioMixer& mixer = InstallAudio(driver.GetEngine(), nullptr);
    s->SetClip(ConstantClip(0.1f, 0.5));
    s->Play();
    EXPECT_NEAR(mixer.RenderSeconds(0.01).back(), 0.1f, 1e-3);
}

} // namespace
} // namespace vx::test
