// The desktop backend on SDL's dummy video driver: a window that nobody sees,
// with the same event handling, drawing and pacing as on a real desktop.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/sdl/SdlDesktopBackend.h"
#include "engine/world/RenderDevice.h"
#include "engine/world/Renderer2D.h"

namespace vx::test {
namespace {

class DesktopBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it must be set before Open.
        // The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        BackendConfig config;
        config.width = 320, config.height = 180;
        opened = backend.Open(engine, config);
    }
    // Queues an event without handling it; the tests then run a frame to let it take effect. Only
    // the union member that matches the type is filled, and finger coordinates are fractions of
    // the window, not pixels.
    static void Push(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) e.key.keysym.sym = key, e.key.keysym.mod = mod;
        if (type == SDL_FINGERDOWN) e.tfinger.fingerId = 1, e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
        SDL_PushEvent(&e);
    }

    // Declared before the backend, so the backend is destroyed first, while the engine it was
    // opened on still exists.
    Engine engine{EngineConfig{}};
    SdlDesktopBackend backend;
    bool opened = false;
};

TEST_F(DesktopBackend, Open_providesTheScreenKeyboardAndDrawing) {
    ASSERT_TRUE(opened) << SDL_GetError();
    ASSERT_NE(engine.Get<RenderDevice>(), nullptr);
    EXPECT_NE(engine.Get<Keyboard>(), nullptr);
    EXPECT_NE(engine.FindSystem<Renderer2D>(), nullptr);
    EXPECT_EQ(engine.Get<RenderDevice>()->OutputSize(), (PixelSize{320, 180}));
    EXPECT_EQ(engine.GetInput().ScreenWidth(), 320);
}

TEST_F(DesktopBackend, Frame_eventsBecomeTouchesKeysAndQuit) {
    ASSERT_TRUE(opened);
    Push(SDL_FINGERDOWN);
    Push(SDL_KEYDOWN, SDLK_p);
    engine.Frame(backend.NextFrameSeconds());
    ASSERT_EQ(engine.GetInput().TouchCount(), 1);
    // x is 0.5 * 320 = 160. SDL measures y from the top and the engine from the bottom: 180 - 0.25
    // * 180 = 135.
    EXPECT_EQ(engine.GetInput().Touches()[0].position, (Vec2{160, 135}));
    EXPECT_TRUE(engine.Get<Keyboard>()->WentDown(Key::P));
    EXPECT_FALSE(engine.QuitRequested());
    Push(SDL_QUIT);
    engine.Frame(backend.NextFrameSeconds());
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(DesktopBackend, CtrlEscape_quitsWithoutAnEscapeForTheGame) {
    ASSERT_TRUE(opened);
    Keyboard& keys = *engine.Get<Keyboard>();
    Push(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LCTRL);
    engine.Frame(backend.NextFrameSeconds());
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_FALSE(keys.WentDown(Key::ESCAPE)) << "a level would open its menu on the way out";
    EXPECT_FALSE(keys.IsDown(Key::ESCAPE));
    // The release ends the first press, so the next key-down counts as a new one.
    Push(SDL_KEYUP, SDLK_ESCAPE, KMOD_LCTRL);
    Push(SDL_KEYDOWN, SDLK_ESCAPE); // plain Escape still reaches the game
    engine.Frame(backend.NextFrameSeconds());
    EXPECT_TRUE(keys.WentDown(Key::ESCAPE));
}

TEST_F(DesktopBackend, F11_switchesToFullScreenAndBack) {
    ASSERT_TRUE(opened);
    SDL_Window* window = nullptr;
    // The backend's window is found by trying SDL's window ids from 1 up; an unused id gives null.
    for (Uint32 id = 1; id < 1000 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    if (!window) GTEST_SKIP() << "no window to look at";
    Push(SDL_KEYDOWN, SDLK_F11);
    engine.Frame(backend.NextFrameSeconds());
    // This constant covers more than one bit, so the test is for any of them here and for none
    // after switching back.
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    Push(SDL_KEYUP, SDLK_F11);
    Push(SDL_KEYDOWN, SDLK_F11);
    engine.Frame(backend.NextFrameSeconds());
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(DesktopBackend, NextFrameSeconds_withoutVsync_sleepsOutTheRefreshPeriod) {
    ASSERT_TRUE(opened);
    // An unmeasured first call, so that the time spent since Open does not count towards the five
    // measured frames.
    backend.NextFrameSeconds();
    const auto start = std::chrono::steady_clock::now();
    double reported = 0;
    for (int i = 0; i < 5; ++i)
        reported += backend.NextFrameSeconds(); // nothing drawn: as fast as it can
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five frames at 60 Hz last about 0.083 s; the factor 0.8 lowers the bound to about 0.067 s to
    // leave room for timer jitter.
    EXPECT_GT(wall, 5 * (1.0 / 60) * 0.8) << "frames are paced, not spun";
    EXPECT_NEAR(reported, wall, 0.01) << "each frame reports the real time it took";
}

} // namespace
} // namespace vx::test
