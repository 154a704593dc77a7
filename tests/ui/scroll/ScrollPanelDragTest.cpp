// The camera panel driven by fingers: the level follows a dragging finger
// exactly, the camera stays inside the play area, the glide after a flick, and
// everything that stops a drag or a glide.

#include <gtest/gtest.h>

#include <vector>

#include "engine/world/Camera.h"
#include "game/level/controller/Level.h"
#include "game/ui/scroll/ScrollPanel.h"
#include "tests/ui/scroll/ScrollFixture.h"

namespace vx::test {
namespace {

constexpr float EPS = 1e-3f;

/// A walled level of that size at 1920 × 1080.
ScrollLevel Sized(int width, int height, bool inertial = true) {
    ScrollLevel l;
    l.tiles = WalledRows(width, height);
    l.inertialScroll = inertial;
    return l;
}

void Prepare(ScrollFixture& f, float size, Vec2 at) {
    ASSERT_TRUE(f.Loaded()) << f.Report();
    f.Idle(); // the first frame: every Start has run
    f.GetCamera().orthographicSize = size;
    f.Panel().SetCameraPosition(at);
}

struct ClampCase {
    int width, height;
    float size;
    Vec2 requested, expected;
};

// 30 × 14 at size 5.5 on 16:9 (half width 9.78): x in [10.78, 18.22], y only 6.5.
// 14 × 5 is smaller than the view: the minimum (the level's centre) lies above
// the maximum (the play area's centre).
const ClampCase CLAMPS[] = {
    {30, 14, 5.5f, {0, 0}, {10.7778f, 6.5f}}, {30, 14, 5.5f, {100, 100}, {18.2222f, 6.5f}},
    {30, 14, 5.5f, {15, 3}, {15, 6.5f}},      {30, 14, 5.5f, {12.5f, 6.5f}, {12.5f, 6.5f}},
    {14, 5, 5.5f, {0, 0}, {7, 2.5f}},         {14, 5, 5.5f, {100, 100}, {6.5f, 2}},
    {14, 5, 5.5f, {6.8f, 2.2f}, {7, 2.5f}},
};

TEST(ScrollPanelClamp, SetCameraPosition_keepsTheViewInsideThePlayArea) {
    for (const ClampCase& c : CLAMPS) {
        ScrollFixture f(Sized(c.width, c.height));
        Prepare(f, c.size, c.requested);
        const Vec3 camera = f.GetCamera().Object().transform.Position();
        EXPECT_NEAR(camera.x, c.expected.x, EPS) << c.width << "x" << c.height << " to " << c.requested.x;
        EXPECT_NEAR(camera.y, c.expected.y, EPS) << c.width << "x" << c.height << " to " << c.requested.y;
        EXPECT_EQ(camera.z, -10);
    }
}

TEST(ScrollPanelClamp, DragsFarAcross_stopAtTheEdgesOf30By14) {
    ScrollFixture f(Sized(30, 14, false));
    Prepare(f, 5.5f, {15, 6.5f});
    // The finger pulls the level right: the camera goes left, to its minimum.
    f.Drag({400, 300}, {1900, 900}, 10);
    EXPECT_NEAR(f.CameraXY().x, 10.7778f, EPS);
    EXPECT_FLOAT_EQ(f.CameraXY().y, 6.5f);
    f.Drag({1900, 900}, {10, 10}, 10);
    f.Drag({1900, 900}, {10, 10}, 10);
    EXPECT_NEAR(f.CameraXY().x, 18.2222f, EPS);
    EXPECT_FLOAT_EQ(f.CameraXY().y, 6.5f);
}

TEST(ScrollPanelDrag, TheLevelFollowsTheFingerExactly) {
    ScrollFixture f(Sized(40, 30));
    Prepare(f, 5.5f, {20, 15});
    const Vec2 start{900, 500};
    const Vec2 held = f.WorldAt(start);
    f.Finger(0, TouchPhase::BEGAN, start);
    EXPECT_TRUE(f.Panel().dragging);
    const Vec2 path[] = {{880, 470}, {850, 430}, {850, 430}, {700, 300}, {760, 420}, {1000, 650}};
    for (const Vec2& p : path) {
        f.Finger(0, TouchPhase::MOVED, p); // the third one moves by nothing
        const Vec2 under = f.WorldAt(p);
        EXPECT_NEAR(under.x, held.x, EPS) << p.x << "," << p.y;
        EXPECT_NEAR(under.y, held.y, EPS) << p.x << "," << p.y;
    }
    // Held still: nothing moves.
    const Vec2 still = f.CameraXY();
    f.Finger(0, TouchPhase::STATIONARY, {1000, 650});
    EXPECT_EQ(f.CameraXY(), still);
    f.Finger(0, TouchPhase::ENDED, {1000, 650});
    EXPECT_FALSE(f.Panel().dragging);
}

TEST(ScrollPanelDrag, ASecondFingerIsIgnored) {
    ScrollFixture f(Sized(40, 30, false));
    Prepare(f, 5.5f, {20, 15});
    const Vec2 start{900, 500};
    const Vec2 held = f.WorldAt(start);
    f.Finger(0, TouchPhase::BEGAN, start);
    Touch first{0, TouchPhase::STATIONARY, start, {}};
    Touch second{1, TouchPhase::BEGAN, {300, 300}, {}};
    f.Touches({first, second});
    EXPECT_EQ(f.Panel().scrollTouchId, 0);
    second.phase = TouchPhase::MOVED, second.position = {100, 100};
    f.Touches({first, second});
    EXPECT_NEAR(f.WorldAt(start).x, held.x, EPS);
    EXPECT_NEAR(f.WorldAt(start).y, held.y, EPS);
    // The first finger still drags.
    first.phase = TouchPhase::MOVED, first.position = {800, 450};
    f.Touches({first, second});
    EXPECT_NEAR(f.WorldAt({800, 450}).x, held.x, EPS);
    EXPECT_NEAR(f.WorldAt({800, 450}).y, held.y, EPS);
}

TEST(ScrollPanelDrag, AFingerNoLongerReported_endsTheDragWithoutAGlide) {
    ScrollFixture f(Sized(60, 14, true));
    Prepare(f, 5.5f, {30, 6.5f});
    f.Finger(0, TouchPhase::BEGAN, {1000, 500});
    f.Finger(0, TouchPhase::MOVED, {960, 500});
    f.Finger(0, TouchPhase::MOVED, {920, 500});
    f.Idle(); // the finger is gone without ending
    EXPECT_FALSE(f.Panel().dragging);
    const Vec2 stopped = f.CameraXY();
    f.Idle(5);
    EXPECT_EQ(f.CameraXY(), stopped);
}

/// A flick to the left by `pixels` a frame for three frames, then the lift; the
/// camera's x after the lift frame and each of the next frames.
std::vector<float> FlickAndWatch(ScrollFixture& f, float pixels, int frames, float& lastStep) {
    Vec2 p{1200, 500};
    f.Finger(0, TouchPhase::BEGAN, p);
    for (int i = 0; i < 3; ++i) {
        const float before = f.CameraXY().x;
        p.x -= pixels;
        f.Finger(0, TouchPhase::MOVED, p);
        lastStep = f.CameraXY().x - before;
    }
    std::vector<float> xs{f.CameraXY().x};
    f.Finger(0, TouchPhase::ENDED, p);
    xs.push_back(f.CameraXY().x);
    for (int i = 0; i < frames; ++i) {
        f.Idle();
        xs.push_back(f.CameraXY().x);
    }
    return xs;
}

TEST(ScrollPanelGlide, AFlickGlidesForAQuarterSecondSlowingLinearly) {
    ScrollFixture f(Sized(60, 14, true));
    Prepare(f, 5.5f, {30, 6.5f});
    float step = 0;
    const std::vector<float> xs = FlickAndWatch(f, 40, 20, step);
    ASSERT_GT(step, 0.3f);
    // Frame n of the glide (n = 1 at the lift) moves by step × (1 − 0.08 n): the
    // speed falls by friction × step per second of real time (0.02 s a frame).
    int moving = 0;
    for (std::size_t n = 1; n < xs.size(); ++n) {
        const float moved = xs[n] - xs[n - 1];
        const float expected = std::max(0.0f, step * (1 - 0.08f * static_cast<float>(n)));
        EXPECT_NEAR(moved, expected, EPS) << "glide frame " << n;
        if (moved != 0) moving = static_cast<int>(n);
    }
    // It moves on 12 frames (0.24 s) and is still from the 13th (0.26 s) on.
    EXPECT_EQ(moving, 12);
}

TEST(ScrollPanelGlide, WithInertialScrollOff_theCameraStopsWhenTheFingerLifts) {
    ScrollFixture f(Sized(60, 14, false));
    Prepare(f, 5.5f, {30, 6.5f});
    float step = 0;
    const std::vector<float> xs = FlickAndWatch(f, 40, 10, step);
    ASSERT_GT(step, 0.3f);
    for (float x : xs)
        EXPECT_EQ(x, xs.front());
}

TEST(ScrollPanelGlide, ANewTouchStopsTheGlideAndStartsADragFromIt) {
    ScrollFixture f(Sized(60, 14, true));
    Prepare(f, 5.5f, {30, 6.5f});
    float step = 0;
    FlickAndWatch(f, 40, 2, step);
    const Vec2 glided = f.CameraXY();
    const Vec2 touch{600, 400};
    f.Finger(0, TouchPhase::BEGAN, touch);
    EXPECT_EQ(f.CameraXY(), glided) << "the glide went on in the frame of the new touch";
    const Vec2 held = f.WorldAt(touch);
    f.Finger(0, TouchPhase::STATIONARY, touch);
    f.Finger(0, TouchPhase::STATIONARY, touch);
    EXPECT_EQ(f.CameraXY(), glided);
    f.Finger(0, TouchPhase::MOVED, {650, 400});
    EXPECT_NEAR(f.WorldAt({650, 400}).x, held.x, EPS);
}

enum class Stopper { LOSE_FOCUS, SCROLL_DISABLED };

void Stop(ScrollFixture& f, Stopper how) {
    if (how == Stopper::LOSE_FOCUS)
        f.GetLevel().LoseFocus();
    else
        f.Panel().scrollDisabled = true;
}

void Resume(ScrollFixture& f, Stopper how) {
    if (how == Stopper::LOSE_FOCUS)
        f.GetLevel().RegainFocus();
    else
        f.Panel().scrollDisabled = false;
}

TEST(ScrollPanelStops, LosingFocusOrScrollingDisabled_endsARunningDrag) {
    for (Stopper how : {Stopper::LOSE_FOCUS, Stopper::SCROLL_DISABLED}) {
        ScrollFixture f(Sized(40, 30, true));
        Prepare(f, 5.5f, {20, 15});
        f.Finger(0, TouchPhase::BEGAN, {900, 500});
        f.Finger(0, TouchPhase::MOVED, {860, 480});
        Stop(f, how);
        const Vec2 stopped = f.CameraXY();
        f.Finger(0, TouchPhase::MOVED, {700, 300});
        f.Finger(0, TouchPhase::ENDED, {600, 300});
        f.Idle(15);
        EXPECT_EQ(f.CameraXY(), stopped) << static_cast<int>(how);
        EXPECT_FALSE(f.Panel().dragging);

        // Afterwards the old finger does nothing; a new touch drags again.
        Resume(f, how);
        f.Finger(0, TouchPhase::MOVED, {500, 300});
        EXPECT_EQ(f.CameraXY(), stopped);
        f.Finger(0, TouchPhase::BEGAN, {900, 500});
        const Vec2 held = f.WorldAt({900, 500});
        f.Finger(0, TouchPhase::MOVED, {800, 420});
        EXPECT_NE(f.CameraXY(), stopped);
        EXPECT_NEAR(f.WorldAt({800, 420}).x, held.x, EPS);
        EXPECT_NEAR(f.WorldAt({800, 420}).y, held.y, EPS);
    }
}

TEST(ScrollPanelStops, LosingFocusOrScrollingDisabled_endsAGlide) {
    for (Stopper how : {Stopper::LOSE_FOCUS, Stopper::SCROLL_DISABLED}) {
        ScrollFixture f(Sized(60, 14, true));
        Prepare(f, 5.5f, {30, 6.5f});
        float step = 0;
        FlickAndWatch(f, 40, 2, step);
        Stop(f, how);
        const Vec2 stopped = f.CameraXY();
        f.Idle(15);
        EXPECT_EQ(f.CameraXY(), stopped) << static_cast<int>(how);
        Resume(f, how);
        f.Idle(15);
        EXPECT_EQ(f.CameraXY(), stopped) << "the glide came back";
    }
}

TEST(ScrollPanelStops, WithScrollingDisabled_touchesDoNotMoveTheCamera) {
    ScrollFixture f(Sized(40, 30, true));
    Prepare(f, 5.5f, {20, 15});
    f.Panel().scrollDisabled = true;
    const Vec2 at = f.CameraXY();
    f.Drag({900, 500}, {300, 200}, 6);
    f.Idle(15);
    EXPECT_EQ(f.CameraXY(), at);
    EXPECT_FALSE(f.Panel().dragging);
}

TEST(ScrollPanelDrag, WorksWhileTheGameIsPaused) {
    ScrollFixture f(Sized(60, 14, true));
    Prepare(f, 5.5f, {30, 6.5f});
    f.GetEngine().GetTime().SetTimeScale(0);
    f.GetEngine().GetTime().SetFixedDeltaTime(0);
    float step = 0;
    const std::vector<float> xs = FlickAndWatch(f, 40, 3, step);
    EXPECT_GT(step, 0.3f);
    EXPECT_GT(xs.back(), xs[1]) << "no glide on real time";
}

} // namespace
} // namespace vx::test
