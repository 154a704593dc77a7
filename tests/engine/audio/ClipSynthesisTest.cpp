/*
 * Checks that sounds described in JSON become the right samples, and that faulty descriptions are
 * refused with a message saying where the fault is. Make writes a definition into temporary
 * content and loads it through the asset library; the shared error string then holds what went
 * wrong, to be read straight after the call. Good clips are judged by measuring their samples:
 * pitch by counting zero crossings, loudness by peak or RMS. Bad ones come from a table that pairs
 * each body with text the error must contain.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/MusicScore.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempContent.h"

namespace vx::test {
namespace {

struct ClipSynthesisTest : ::testing::Test {
    TempContent content;
    Diagnostics log;
    // Built from the content root and the log, so it has to stay declared after both: members are
    // constructed in order of declaration.
    AssetLibrary assets{content.Root(), log};

    // Many tests here provoke errors on purpose; they read them from the error string, so the log
    // need not repeat them.
    ClipSynthesisTest() { log.SetEcho(false); }
    AudioClipRef Make(const std::string& body) {
        // The body is a list of JSON members without the outer braces. It follows a comma, so an
        // empty body would make the file itself malformed.
        content.Write("audio/t.json", R"({"kind": "audioClip", "version": 1, )" + body + "}");
        return AudioClip::LoadAsset(assets, "audio/t", error);
    }
    std::string error;
};

/// Rising zero crossings per second of the left channel.
double MeasuredHz(const AudioClip& clip, double from, double to) {
    // Counts whole crossings, so a short window measures coarsely: over 0.1 s one crossing more or
    // less shifts the result by 10 Hz. Starting one frame late keeps f - 1 inside the window, and
    // so never below 0.
    int crossings = 0;
    for (int f = Frames(from) + 1; f < Frames(to); ++f)
        if (clip.Sample(f - 1, 0) < 0 && clip.Sample(f, 0) >= 0) ++crossings;
    return crossings / (to - from);
}

TEST_F(ClipSynthesisTest, Tone_hasItsPitchLengthAndPeak) {
    auto clip = Make(R"("seconds": 0.5, "peak": 0.5, "layers": [{"wave": "sine", "pitch": 1000}])");
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->Seconds(), 0.5, 1e-4);
    // The window leaves out both ends of the clip. In 0.4 s there are about 400 crossings, so
    // being one off costs 2.5 Hz, within the tolerance of 5.
    EXPECT_NEAR(MeasuredHz(*clip, 0.05, 0.45), 1000, 5);
    float peak = 0;
    for (int f = 0; f < clip->Frames(); ++f)
        peak = std::max(peak, std::fabs(clip->Sample(f, 0)));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST_F(ClipSynthesisTest, PitchSlide_movesFromTheFirstToTheLastFrequency) {
    auto clip = Make(R"("seconds": 1.0, "layers": [{"wave": "triangle", "pitch": [[0, 200], [1.0, 800]]}])");
    ASSERT_TRUE(clip) << error;
    // The pitch moves by equal ratios, 200 * 4^t, which averages about 215 Hz over the first tenth
    // of a second. Halfway it is the square root of 200 * 800, that is 400, where a straight line
    // would give 500.
    EXPECT_NEAR(MeasuredHz(*clip, 0.0, 0.1), 215, 20);
    EXPECT_NEAR(MeasuredHz(*clip, 0.45, 0.55), 400, 25) << "halfway is the geometric middle";
    EXPECT_NEAR(MeasuredHz(*clip, 0.9, 1.0), 760, 40);
}

TEST_F(ClipSynthesisTest, Envelope_andStart_placeTheSoundInTime) {
    auto clip = Make(R"("seconds": 1.0, "layers": [{"wave": "noise", "start": 0.5, "length": 0.2,
                        "env": [0.01, 0.05, 0.5, 0.05]}])");
    ASSERT_TRUE(clip) << error;
    // Rms expects interleaved stereo but reads the left channel alone, so the right one can stay
    // zero.
    std::vector<float> s(static_cast<std::size_t>(clip->Frames()) * 2);
    for (int f = 0; f < clip->Frames(); ++f)
        s[f * 2] = clip->Sample(f, 0);
    EXPECT_EQ(Rms(s, 0, 0.5), 0.0);
    EXPECT_GT(Rms(s, 0.52, 0.6), 0.05);
    // The layer runs from 0.5 s to 0.7 s. Exact silence from 0.71 s on means the envelope has to
    // finish inside the layer's length, not after it.
    EXPECT_EQ(Rms(s, 0.71, 1.0), 0.0);
}

TEST_F(ClipSynthesisTest, Music_followsTheTempo_andLoops) {
    // A beat at tempo 120 lasts 0.5 s, and two steps per beat make a step 0.25 s. The bar sign
    // only groups the steps and takes no time, so pattern A has 8 of them.
    auto clip = Make(R"("music": {"tempo": 120, "stepsPerBeat": 2,
        "instruments": {"lead": {"wave": "sine", "env": [0.005, 0.1, 0.5, 0.05]}},
        "patterns": {"A": {"lead": "A4 - . . | C5 . E5 ."}},
        "sequence": ["A", "A", "A"]})");
    ASSERT_TRUE(clip) << error;
    EXPECT_TRUE(clip->Loopable());
    EXPECT_NEAR(clip->Seconds(), 3 * 8 * 0.25, 1e-3); // 8 steps of a quarter second, three times
    // The window reaches past the first step's end at 0.25 s, so the dash has to hold A4 through
    // the second step.
    EXPECT_NEAR(MeasuredHz(*clip, 0.05, 0.45), 440, 10);
}

TEST(NoteFrequencyTest, NamesGiveEqualTemperedPitches) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_NEAR(NoteFrequency("Bb1"), 58.27f, 0.01f);
    // A refused name gives 0 instead of an error. The letter must be a capital from A to G, and
    // the octave is required and is a single digit without a sign.
    for (const char* bad : {"", "H4", "A", "A44", "a4", "C#", "Cb-1"})
        EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}

struct BadCase {
    const char* name;
    // Members without the outer braces, as Make takes them.
    const char* body;
    const char* mentions; // the place named in the report
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

struct BadDefinitionTest : ClipSynthesisTest, ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDefinitionTest, IsRefused_withFileAndPlace) {
    const BadCase& c = GetParam();
    EXPECT_FALSE(Make(c.body));
    EXPECT_NE(error.find("content/audio/t.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
}

// Places in lists count from 0, as in layers[0], but steps of a track count from 1: in "C4 Q9" the
// bad note is step 2. For repeats, the first number is how many and the second the seconds between
// them, with the first at 0. So [512, 1000] starts its last one at 511 * 1000 = 511000 s, and [3,
// 100] at 200 s; the extra 0.1 s of length vanishes in the rounded message. The seed 4294967296 is
// 2^32, one more than 32 unsigned bits hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDefinitionTest,
    ::testing::Values(
        BadCase{"unknownWave", R"("seconds": 1, "layers": [{"wave": "banjo"}])", "layers[0].wave"},
        BadCase{"typoInASetting", R"("seconds": 1, "layers": [{"wave": "sine", "pich": 3}])",
                "layers[0].pich"},
        BadCase{"pitchOutOfRange", R"("seconds": 1, "layers": [{"pitch": -5}])", "layers[0].pitch"},
        BadCase{"pointsOutOfOrder", R"("seconds": 1, "layers": [{"pitch": [[0.5, 100], [0.1, 200]]}])",
                "layers[0].pitch[1]"},
        BadCase{"envelopeNotFourNumbers", R"("seconds": 1, "layers": [{"env": [1, 2]}])", "layers[0].env"},
        BadCase{"noLayers", R"("seconds": 1, "layers": [])", "layers"},
        BadCase{"noLength", R"("layers": [{"wave": "sine"}])", "layers[0].length"},
        BadCase{"silent", R"("seconds": 1, "layers": [{"wave": "sine", "gain": 0}])", "silent"},
        BadCase{"endlessClip", R"("seconds": 1e9, "layers": [{"wave": "sine"}])", "seconds"},
        BadCase{"bothKinds", R"("seconds": 1, "layers": [{}], "music": {})", "not both"},
        BadCase{"unknownInstrument", R"("music": {"instruments": {"a": {}}, "patterns": {"P": {"b": "C4"}},
                 "sequence": ["P"]})",
                "music.patterns.P.b"},
        BadCase{"badNote", R"("music": {"instruments": {"a": {}}, "patterns": {"P": {"a": "C4 Q9"}},
                 "sequence": ["P"]})",
                "step 2"},
        BadCase{"tracksOfDifferentLength", R"("music": {"instruments": {"a": {}, "b": {}},
                 "patterns": {"P": {"a": "C4 . . .", "b": "C4 ."}}, "sequence": ["P"]})",
                "music.patterns.P.b"},
        BadCase{"drumWithoutLength", R"("music": {"instruments": {"k": {"drum": true}},
                 "patterns": {"P": {"k": "x ."}}, "sequence": ["P"]})",
                "music.instruments.k.length"},
        BadCase{"unknownPatternInSequence",
                R"("music": {"instruments": {"a": {}}, "patterns": {"P": {"a": "C4"}},
                 "sequence": ["P", "Q"]})",
                "music.sequence[1]"},
        BadCase{"wrongKind", R"("kind2": 1, "seconds": 1, "layers": [{}])", "kind2"},
        // Repeats add up: their total is held to the clip's cap before anything is allocated.
        BadCase{"repeatsPastTheCap",
                R"("layers": [{"wave": "sine", "length": 0.1, "pitch": 440, "repeat": [512, 1000]}])",
                "layers[0]: its last repeat ends at 511000 s"},
        BadCase{"slowRepeatsPastTheCap",
                R"("layers": [{"wave": "sine", "length": 0.1, "pitch": 440, "repeat": [512, 1]}])",
                "layers[0]: its last repeat ends at 511 s"},
        BadCase{"loopedRepeatsPastTheCap",
                R"("seconds": 1, "loop": true, "layers": [{"wave": "sine", "length": 0.1, "repeat": [3, 100]}])",
                "layers[0]: its last repeat ends at 200 s"},
        BadCase{"seedPastItsType", R"("seconds": 1, "layers": [{"wave": "noise", "seed": 4294967296}])",
                "layers[0].seed: expected a whole number from 0 to 4294967295, found 4294967296"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipSynthesisTest, MissingOrBrokenFile_isReported) {
    EXPECT_FALSE(AudioClip::LoadAsset(assets, "audio/none", error));
    EXPECT_NE(error.find("audio/none"), std::string::npos);
    // Stops after a comma, so the file exists but cannot be parsed; the report must name it.
    content.Write("audio/broken.json", "{\"kind\": \"audioClip\", ");
    EXPECT_FALSE(AudioClip::LoadAsset(assets, "audio/broken", error));
    EXPECT_NE(error.find("broken.json"), std::string::npos);
    // Well-formed JSON of another kind must be refused as well, so parsing alone is not enough to
    // load a clip.
    content.Write("audio/scene.json", R"({"kind": "scene", "version": 1, "objects": []})");
    EXPECT_FALSE(AudioClip::LoadAsset(assets, "audio/scene", error));
}

} // namespace
} // namespace vx::test
