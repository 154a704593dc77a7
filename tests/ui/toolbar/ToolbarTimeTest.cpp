#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "tests/ui/toolbar/ToolbarScene.h"

namespace vx::test {
namespace {

// Pause, single step and fast-forward, driven by touches on the toolbar's
// buttons. Frames are 0.02 s: one simulation step each at normal speed.
class ToolbarTime : public ::testing::Test {
protected:
    ToolbarScene s;
    std::uint64_t Steps() { return s.GetTime().StepCount(); }
    AudioListener* Listener() { return s.GetEngine().Get<AudioListener>(); }
    bool Paused() { return s.GetTime().TimeScale() == 0 && s.GetTime().FixedDeltaTime() == 0; }
};

// Two fingers tap the pause button in the same frame: both clicks start a
// pause; the first pauses at the end of that frame's step, the second finds
// the game paused and leaves it so. A third click resumes at once.
TEST_F(ToolbarTime, TwoPauseClicksInOneStep_pauseOnce) {
    const Vec2 at = ToolbarScene::Centre(s.pause->Object());
    s.Driver().SetTouches({{0, TouchPhase::BEGAN, at, {}}, {1, TouchPhase::BEGAN, at, {}}});
    s.Driver().Frame();
    const auto before = Steps();
    s.Driver().SetTouches({{0, TouchPhase::ENDED, at, {}}, {1, TouchPhase::ENDED, at, {}}});
    s.Driver().Frame();
    EXPECT_EQ(Steps(), before + 1); // the step of the clicks' frame ran whole
    EXPECT_TRUE(Paused());
    EXPECT_EQ(s.MenuClip(), s.sounds->testPause);
    EXPECT_TRUE(s.level->pauseIcon->ActiveSelf());
    EXPECT_EQ(s.pause->icon->GetSprite(), s.pause->playSprite);
    EXPECT_EQ(s.speedUp->icon->GetSprite(), s.speedUp->stepSprite);
    ASSERT_NE(Listener(), nullptr);
    EXPECT_TRUE(Listener()->Paused());
    s.Driver().Frames(5);
    EXPECT_EQ(Steps(), before + 1);

    s.Tap(s.pause->Object());
    EXPECT_EQ(s.GetTime().TimeScale(), 1);
    EXPECT_FLOAT_EQ(s.GetTime().FixedDeltaTime(), 0.02f);
    EXPECT_EQ(s.MenuClip(), s.sounds->testPlay);
    EXPECT_FALSE(s.level->pauseIcon->ActiveSelf());
    EXPECT_EQ(s.pause->icon->GetSprite(), s.pause->pauseSprite);
    EXPECT_EQ(s.speedUp->icon->GetSprite(), s.speedUp->speedUpSprite);
    EXPECT_FALSE(Listener()->Paused());
}

// From pause, a step click plays testPlay, runs exactly two simulation steps
// and pauses again with testPause; step clicks while it runs are ignored.
TEST_F(ToolbarTime, SingleStep_runsTwoStepsAndIgnoresClicksMeanwhile) {
    s.Tap(s.pause->Object());
    ASSERT_TRUE(Paused());
    const auto before = Steps();
    const Vec2 at = ToolbarScene::Centre(s.speedUp->Object());
    s.Driver().SetTouches({{0, TouchPhase::BEGAN, at, {}}});
    s.Driver().Frame();
    s.Driver().SetTouches({{0, TouchPhase::ENDED, at, {}}});
    s.Driver().Frame(); // the click: resumed, the first step waits for the next frame
    EXPECT_TRUE(s.speedUp->disabled);
    EXPECT_EQ(s.MenuClip(), s.sounds->testPlay);
    EXPECT_EQ(s.GetTime().TimeScale(), 1);
    s.Tap(s.speedUp->Object()); // ignored: the step is still running
    s.Driver().Frames(4);
    EXPECT_EQ(Steps(), before + 2);
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(s.speedUp->disabled);
    EXPECT_EQ(s.MenuClip(), s.sounds->testPause);
    EXPECT_TRUE(s.level->pauseIcon->ActiveSelf());
    EXPECT_EQ(s.speedUp->icon->GetSprite(), s.speedUp->stepSprite);

    // A step click while the game runs starts no step (the press itself is a
    // fast-forward as long as the finger is down).
    s.Tap(s.pause->Object());
    s.Tap(s.speedUp->Object());
    EXPECT_FALSE(s.speedUp->disabled);
    s.Driver().Frames(2);
    EXPECT_EQ(s.GetTime().TimeScale(), 1);
    EXPECT_FALSE(s.level->pauseIcon->ActiveSelf());
}

// Holding the button fast-forwards from the end of the next step: four steps a
// frame, the speed-up sound looping, the level's sounds at a quarter and the
// music paused. A pause click meanwhile is ignored. Letting go restores all
// three after the next step.
TEST_F(ToolbarTime, FastForward_onlyWhileHeld) {
    s.Driver().Frames(3); // the level's music has started
    AudioSource* music = s.sounds->musicPlayer.Get();
    ASSERT_TRUE(music->IsPlaying());
    const float volume = s.sounds->SoundVolume();
    s.Hold(s.speedUp->Object(), TouchPhase::BEGAN);
    EXPECT_EQ(s.GetTime().TimeScale(), 4);
    EXPECT_TRUE(s.level->speedUpIcon->ActiveSelf());
    EXPECT_EQ(s.MenuClip(), s.sounds->testSpeedUp);
    EXPECT_TRUE(s.sounds->menuSoundPlayer->loop);
    EXPECT_FLOAT_EQ(s.sounds->soundPlayer->Volume(), volume * 0.25f);
    EXPECT_FLOAT_EQ(Listener()->Volume(), volume * 0.25f);
    EXPECT_TRUE(music->IsPaused());
    auto before = Steps();
    s.Hold(s.speedUp->Object(), TouchPhase::STATIONARY);
    EXPECT_EQ(Steps(), before + 4);

    // A second finger taps pause: ignored while fast-forwarding.
    const Vec2 pauseAt = ToolbarScene::Centre(s.pause->Object());
    const Vec2 speedAt = ToolbarScene::Centre(s.speedUp->Object());
    s.Driver().SetTouches({{0, TouchPhase::STATIONARY, speedAt, {}}, {1, TouchPhase::BEGAN, pauseAt, {}}});
    s.Driver().Frame();
    s.Driver().SetTouches({{0, TouchPhase::STATIONARY, speedAt, {}}, {1, TouchPhase::ENDED, pauseAt, {}}});
    s.Driver().Frame();
    EXPECT_EQ(s.GetTime().TimeScale(), 4);

    s.Hold(s.speedUp->Object(), TouchPhase::ENDED);
    EXPECT_EQ(s.GetTime().TimeScale(), 1);
    EXPECT_FALSE(s.level->speedUpIcon->ActiveSelf());
    EXPECT_FALSE(s.sounds->MenuSoundPlaying());
    EXPECT_FLOAT_EQ(s.sounds->soundPlayer->Volume(), volume);
    EXPECT_FLOAT_EQ(Listener()->Volume(), volume);
    EXPECT_TRUE(music->IsPlaying());
    before = Steps();
    s.Driver().Frames(2);
    EXPECT_EQ(Steps(), before + 2);
}

// Out of focus (a menu is up) the toolbar takes no clicks and a fast-forward
// that was pressed just before is dropped.
TEST_F(ToolbarTime, OutOfFocus_ignoresTheButtons) {
    s.level->LoseFocus();
    s.Driver().Frame();
    s.Tap(s.pause->Object());
    EXPECT_TRUE(Paused()); // the level's own pause, untouched
    EXPECT_FALSE(s.level->pauseIcon->ActiveSelf());
    s.level->RegainFocus();
    EXPECT_EQ(s.GetTime().TimeScale(), 1);
}

} // namespace
} // namespace vx::test
