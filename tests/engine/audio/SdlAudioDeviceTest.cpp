#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/sdl/SdlAudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vx::test {
namespace {

/// Runs a 0.3 s clip for 0.5 s of frames; true when it played and ended.
bool ClipRunsToItsEnd(HeadlessDriver& driver) {
    AudioSource* s = driver.GetWorld().CreateObject("s")->AddComponent<AudioSource>();
    s->SetClip(ConstantClip(0.1f, 0.3));
    s->Play();
    driver.RunSeconds(0.1);
    bool playing = s->IsPlaying();
    driver.RunSeconds(0.4);
    return playing && !s->IsPlaying();
}

TEST(SdlAudioDeviceTest, WithoutASoundDevice_soundIsOffOnce_andSourcesStillRun) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    HeadlessDriver driver{{}};
    testing::internal::CaptureStderr();
    InstallSdlAudio(driver.GetEngine());
    InstallSdlAudio(driver.GetEngine());
    std::string said = testing::internal::GetCapturedStderr();
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_NE(said.find("sound is off"), std::string::npos) << said;
    EXPECT_EQ(said.find("sound is off"), said.rfind("sound is off")) << "said once: " << said;
    EXPECT_TRUE(ClipRunsToItsEnd(driver));
}

TEST(SdlAudioDeviceTest, WithADevice_theFrameLoopKeepsItFedAhead) {
    HeadlessDriver driver{{}}; // the tests run with SDL's silent "dummy" driver
    InstallSdlAudio(driver.GetEngine());
    AudioSource* s = driver.GetWorld().CreateObject("s")->AddComponent<AudioSource>();
    s->SetClip(ConstantClip(0.1f, 5.0));
    s->Play();
    driver.Frame();
    // The device plays at its own pace; the first frame queues a little ahead of it.
    EXPECT_GE(s->PlayPosition(), SdlAudioDevice::AHEAD_SECONDS);
    EXPECT_LT(s->PlayPosition(), 0.5);
}

TEST(SdlAudioDeviceTest, Headless_installsTheSilentOutputWithoutAWord) {
    HeadlessDriver driver{{}};
    testing::internal::CaptureStderr();
    InstallSdlAudio(driver.GetEngine(), false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(ClipRunsToItsEnd(driver));
}

} // namespace
} // namespace vx::test
