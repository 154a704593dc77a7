/*
 * Pins down how a source plays its own clip and its one-shots, by rendering the mixer by hand and
 * then reading samples and positions. Constant clips add up to known sums, which tell what is
 * sounding; ramp clips give away the frame they are played from, which tells where. Sound advances
 * by the stretches a test renders, so calls made between two renders act at the same instant of
 * the mix. The last test compares two whole renders with each other instead.
 */
#include <gtest/gtest.h>

#include "engine/audio/HighPassFilter.h"
#include "engine/audio/ReverbFilter.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vx::test {
namespace {

struct AudioSourceTest : ::testing::Test, AudioFixture {};

TEST_F(AudioSourceTest, OneShots_overlap_andEachEndsOnItsOwn) {
    AudioSource* s = NewSource();
    s->PlayOneShot(ConstantClip(0.2f, 0.3));
    auto first = mixer.RenderSeconds(0.1);
    s->PlayOneShot(ConstantClip(0.1f, 0.3), 0.5f); // scaled to 0.05
    // Covers 0.1 s to 0.2 s, where both shots sound: 0.2 + 0.05 = 0.25.
    auto both = mixer.RenderSeconds(0.1);
    EXPECT_NEAR(first.back(), 0.2f, 1e-3);
    EXPECT_NEAR(both.back(), 0.25f, 1e-3);
    EXPECT_EQ(s->OneShotsPlaying(), 2);
    auto later = mixer.RenderSeconds(0.15); // the first ends at 0.3 s, the second goes on
    EXPECT_NEAR(later.back(), 0.05f, 1e-3);
    EXPECT_EQ(s->OneShotsPlaying(), 1);
    // Goes on from 0.35 s to 0.55 s. The second shot began at 0.1 s and lasts 0.3 s, so it ends at
    // 0.4 s within this stretch.
    mixer.RenderSeconds(0.2);
    EXPECT_EQ(s->OneShotsPlaying(), 0);
    EXPECT_FALSE(s->IsPlaying()) << "one-shots are not the source's own clip";
}

TEST_F(AudioSourceTest, OneShots_overlapWithTheOwnClip_andStopEndsAll) {
    AudioSource* s = NewSource();
    s->SetClip(ConstantClip(0.2f, 1.0));
    s->Play();
    s->PlayOneShot(ConstantClip(0.3f, 1.0));
    EXPECT_NEAR(SampleAfter(0.05), 0.5f, 1e-3);
    s->Stop();
    EXPECT_NEAR(SampleAfter(0.05), 0.0f, 1e-6);
    EXPECT_EQ(s->OneShotsPlaying(), 0);
    // Stop also rewinds the own clip, where Pause would have kept the place.
    EXPECT_DOUBLE_EQ(s->PlayPosition(), 0.0);
}

TEST_F(AudioSourceTest, OneShots_beyondTheLimit_dropTheOldest) {
    AudioSource* s = NewSource();
    // Nothing is rendered between these calls, so none of the one-second shots can end by itself:
    // only the limit can hold the count down.
    for (int i = 0; i < AudioSource::MAX_ONE_SHOTS + 8; ++i)
        s->PlayOneShot(ConstantClip(0.01f, 1.0));
    EXPECT_EQ(s->OneShotsPlaying(), AudioSource::MAX_ONE_SHOTS);
}

TEST_F(AudioSourceTest, PauseAndResume_keepThePlace_forTheClipAndOneShots) {
    const double len = 1.0;
    AudioSource* s = NewSource();
    s->SetClip(RampClip(len));
    s->Play();
    // The one-shot gets a source without a clip of its own, so that pausing it is tested apart
    // from pausing a clip.
    AudioSource* shots = NewSource("shots");
    shots->PlayOneShot(RampClip(len));
    mixer.RenderSeconds(0.3);
    s->Pause();
    shots->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    auto silent = mixer.RenderSeconds(0.5);
    // Compared with exact zero: a paused source adds nothing at all to the mix, not even a faint
    // remainder.
    EXPECT_EQ(Rms(silent, 0, 0.5), 0.0);
    EXPECT_NEAR(s->PlayPosition(), 0.3, 1e-4);
    s->Resume();
    shots->Resume();
    auto resumed = mixer.RenderSeconds(0.01);
    // Both ramps continue from 0.3 s: each contributes the sample of frame 0.3 s.
    EXPECT_NEAR(RampFrame(resumed[0] / 2, len), Frames(0.3), 3);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, Play_onAPausedSource_resumes_onAPlayingOne_startsOver) {
    AudioSource* s = NewSource();
    s->SetClip(RampClip(1.0));
    s->Play();
    mixer.RenderSeconds(0.4);
    s->Pause();
    s->Play();
    EXPECT_NEAR(s->PlayPosition(), 0.4, 1e-4) << "playing a paused source resumes it";
    // Moves the position on to 0.5 s, so that the 0 expected below can only come from the second
    // Play.
    mixer.RenderSeconds(0.1);
    s->Play();
    EXPECT_DOUBLE_EQ(s->PlayPosition(), 0.0) << "playing a playing source starts it over";
}

TEST_F(AudioSourceTest, TheOwnClip_endsAndRewinds_unlessItLoops) {
    AudioSource* once = NewSource("once");
    AudioSource* looping = NewSource("looping");
    once->SetClip(ConstantClip(0.1f, 0.2));
    looping->SetClip(ConstantClip(0.1f, 0.2));
    looping->loop = true;
    once->Play();
    looping->Play();
    auto out = mixer.RenderSeconds(0.5);
    EXPECT_FALSE(once->IsPlaying());
    // A clip that ran out goes back to 0 rather than staying at its end of 0.2 s, so the next Play
    // starts from the beginning.
    EXPECT_DOUBLE_EQ(once->PlayPosition(), 0.0);
    EXPECT_TRUE(looping->IsPlaying());
    // Half a second through a 0.2 s clip is two whole rounds and 0.1 s of the third.
    EXPECT_NEAR(looping->PlayPosition(), 0.1, 1e-4);
    EXPECT_NEAR(out.back(), 0.1f, 1e-3);
}

struct PositionCase {
    const char* name;
    // The position to set is in seconds and may lie outside the clip or be no number at all.
    double clipSeconds, set;
    bool loop;
    // For 5.5 s in a 2 s clip, a loop takes off two whole rounds and gives 1.5; without a loop the
    // position is held at 2.0.
    double expected;
    friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
};

struct PlayPositionTest : AudioSourceTest, ::testing::WithParamInterface<PositionCase> {};

TEST_P(PlayPositionTest, SetThenRead_andPlaybackStartsThere) {
    const PositionCase& c = GetParam();
    AudioSource* s = NewSource();
    // Set ahead of the position, because the loop flag decides whether a place past the end wraps
    // or is held there.
    s->loop = c.loop;
    s->SetClip(RampClip(c.clipSeconds));
    s->SetPlayPosition(c.set);
    EXPECT_NEAR(s->PlayPosition(), c.expected, 1e-4);
    s->Play();
    auto out = mixer.RenderSeconds(0.001);
    // An expected position equal to the clip's length leaves no frame to hear, so there is no ramp
    // sample to read and the source must have finished within this short render.
    if (c.expected < c.clipSeconds)
        EXPECT_NEAR(RampFrame(out[0], c.clipSeconds), Frames(c.expected), 3);
    else
        EXPECT_FALSE(s->IsPlaying()) << "a position at the end finishes at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayPositionTest,
                         ::testing::Values(PositionCase{"inside", 2.0, 0.75, false, 0.75},
                                           PositionCase{"start", 2.0, 0.0, false, 0.0},
                                           PositionCase{"negativeIsStart", 2.0, -3.0, false, 0.0},
                                           PositionCase{"notANumberIsStart", 2.0, std::nan(""), false, 0.0},
                                           PositionCase{"pastTheEndOfALoopWraps", 2.0, 5.5, true, 1.5},
                                           PositionCase{"pastTheEndOtherwiseIsTheEnd", 2.0, 5.5, false, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PlayPosition_setWhilePlaying_movesThePlayback) {
    AudioSource* s = NewSource();
    s->SetClip(RampClip(2.0));
    s->Play();
    mixer.RenderSeconds(0.2);
    // Without this, the Play that follows would start the clip over, as it does on a source that
    // is already playing.
    s->SetPlayPosition(1.5);
    s->Play(); // playing the same clip from a position set just before keeps that position
    auto out = mixer.RenderSeconds(0.001);
    EXPECT_NEAR(RampFrame(out[0], 2.0), Frames(1.5), 3);
}

TEST_F(AudioSourceTest, ChangingTheClip_stopsTheOldOne) {
    AudioSource* s = NewSource();
    s->SetClip(ConstantClip(0.2f, 1.0));
    s->Play();
    mixer.RenderSeconds(0.1);
    s->SetClip(ConstantClip(0.3f, 1.0));
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(SampleAfter(0.05), 0.0f);
    s->clip = ConstantClip(0.1f, 1.0); // through the field, as scene data would
    s->Play();
    EXPECT_NEAR(SampleAfter(0.05), 0.1f, 1e-3);
    s->clip = ConstantClip(0.4f, 1.0);
    // Judged by the rendered sound: neither the old clip's 0.1 nor the new one's 0.4 may be heard
    // until Play is called again.
    EXPECT_EQ(SampleAfter(0.05), 0.0f) << "a clip swapped under a playing source stops it";
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObject_stopsIt) {
    AudioSource* s = NewSource();
    s->SetClip(ConstantClip(0.2f, 1.0));
    s->Play();
    // Nothing is rendered between disabling and enabling, so the stop has to come from these calls
    // themselves, and enabling must not start the clip again.
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    s->Object().SetActive(false);
    EXPECT_EQ(SampleAfter(0.05), 0.0f);
}

TEST_F(AudioSourceTest, Volume_isClampedAndScalesEverything) {
    AudioSource* s = NewSource();
    s->SetVolume(0.5f);
    s->SetClip(ConstantClip(0.4f, 1.0));
    s->Play();
    // A one-shot's own scale may exceed 1: 0.2 * 2 = 0.4. The source's volume then applies to both
    // sounds, giving 0.5 * (0.4 + 0.4) = 0.4.
    s->PlayOneShot(ConstantClip(0.2f, 1.0), 2.0f);
    EXPECT_NEAR(SampleAfter(0.01), 0.5f * (0.4f + 0.4f), 1e-3);
    s->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    s->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
    // NaN fails every ordered comparison, so a clamp has to deal with it on purpose; here it must
    // come out as silence.
    s->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
}

TEST_F(AudioSourceTest, Rendering_inPiecesOrAtOnce_givesTheSameSamples) {
    // Builds a fresh fixture for each run, so no filter or playback state carries over from one
    // run to the next. Within the second the 0.3 s loop wraps three times and the 0.2 s one-shot
    // ends, so both events have to fall on the same frame however the render is cut up.
    auto run = [](int piece) {
        AudioFixture f;
        AudioSource* s = f.NewSource();
        s->loop = true;
        s->SetClip(AudioClip::FromSamples("tone", Tone(440, 0.3, 0.3), true));
        s->Play();
        s->PlayOneShot(AudioClip::FromSamples("tone2", Tone(1000, 0.2, 0.2)));
        s->Object().AddComponent<ReverbFilter>()->SetPreset("bathroom");
        s->Object().AddComponent<HighPassFilter>()->cutoffFrequency = 300;
        std::vector<float> out(static_cast<std::size_t>(Frames(1.0)) * 2);
        // Offsets are doubled because the buffer holds two samples per frame; the last piece is
        // cut short to end exactly at one second.
        for (int done = 0; done < Frames(1.0); done += piece)
            f.mixer.Render(out.data() + static_cast<std::size_t>(done) * 2,
                           std::min(piece, Frames(1.0) - done));
        return out;
    };
    // Compares the floats exactly, so state carried between Render calls must not depend on the
    // size of a call. 601 is prime, so the pieces do not line up with power-of-two blocks.
    EXPECT_EQ(run(Frames(1.0)), run(601));
}

} // namespace
} // namespace vx::test
