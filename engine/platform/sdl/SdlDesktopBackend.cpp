#include "engine/platform/sdl/SdlDesktopBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/sdl/SdlCanvas.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlScreen.h"
#include "engine/platform/sdl/SdlWindowRenderer.h"

namespace vx {

struct SdlDesktopBackend::State {
    std::shared_ptr<SdlCanvas> canvas = std::make_shared<SdlCanvas>();
    SdlInput input;
    Uint64 lastCounter = 0;
    Uint64 due = 0; // when the next frame should start, in performance counter ticks
    bool drawing = false; // a frame has been asked for, so there is one to show
    double frameSeconds = 1.0 / 60; // the display's refresh period
    bool fullscreen = false;
};

namespace {

double Seconds(Uint64 from, Uint64 to) {
    return double(to - from) / double(SDL_GetPerformanceFrequency());
}

class DesktopSystem : public EngineSystem {
public:
    explicit DesktopSystem(SdlDesktopBackend::State& s) : s_(s) {}
    void BeginFrame(Engine& engine) override;

private:
    void ToggleFullscreen() {
        s_.fullscreen = !s_.fullscreen;
        SDL_SetWindowFullscreen(s_.canvas->window, s_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    SdlDesktopBackend::State& s_;
};

void DesktopSystem::BeginFrame(Engine& engine) {
    int w = 0, h = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(s_.canvas->renderer, &w, &h);
    SDL_GetWindowSize(s_.canvas->window, &winW, &winH);
    engine.GetInput().SetScreenSize(w, h);
    const float pixelsPerPoint = winW > 0 ? float(w) / float(winW) : 1.0f;
    Keyboard* keyboard = engine.Get<Keyboard>();
    if (keyboard) keyboard->BeginFrame();
    s_.input.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) engine.RequestQuit();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            s_.input.CancelAll();
            if (keyboard) keyboard->ReleaseAll();
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_ESCAPE && (e.key.keysym.mod & KMOD_CTRL)) {
                // Quitting only: the game never sees this Escape (it would open a menu).
                engine.RequestQuit();
                continue;
            }
        }
        s_.input.Handle(e, {w, h}, pixelsPerPoint, keyboard);
    }
    s_.input.Publish(engine.GetInput());
}

/// The window size asked for, shrunk (keeping its shape) to fit the desktop.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double k = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
    width = std::max(1, int(width * k));
    height = std::max(1, int(height * k));
}

} // namespace

SdlDesktopBackend::SdlDesktopBackend() : state_(std::make_unique<State>()) {}

SdlDesktopBackend::~SdlDesktopBackend() = default;

bool SdlDesktopBackend::Open(Engine& engine, const BackendConfig& config) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // touches are touches, never also mouse clicks
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    log_ = &engine.Log();
    SdlCanvas& c = *state_->canvas;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine.Log().Notice(std::string("cannot open a window (") + SDL_GetError() + "); try --headless");
        return false;
    }
    c.videoStarted = true;
    int width = std::max(1, config.width), height = std::max(1, config.height);
    FitToDisplay(width, height);
    c.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!c.window) {
        engine.Log().Notice(std::string("cannot open a window (") + SDL_GetError() + "); try --headless");
        return false;
    }
    const WindowRenderer chosen = CreateWindowRenderer(c.window, config.renderer);
    c.renderer = chosen.renderer;
    if (!c.renderer) {
        engine.Log().Notice(std::string("cannot draw into the window (") + SDL_GetError() + ")");
        return false;
    }
    std::printf("vornex: drawing with %s\n", chosen.report.c_str());
    std::fflush(stdout);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(c.window), &mode) == 0 && mode.refresh_rate > 0)
        state_->frameSeconds = 1.0 / mode.refresh_rate;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(c.renderer, &w, &h);
    engine.GetInput().SetScreenSize(w, h);
    InstallScreen(engine, state_->canvas);
    engine.AddSystem(std::make_unique<DesktopSystem>(*state_));
    state_->lastCounter = state_->due = SDL_GetPerformanceCounter();
    return true;
}

double SdlDesktopBackend::NextFrameSeconds() {
    SdlCanvas& c = *state_->canvas;
    // Before the first frame nothing is drawn yet: the window shows its first
    // picture once there is one, not an empty frame before it.
    if (state_->drawing) SDL_RenderPresent(c.renderer);
    state_->drawing = true;
    // A minimised or hidden window shows nothing: wait for an event (at most 0.1 s).
    if (SDL_GetWindowFlags(c.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        SDL_WaitEventTimeout(nullptr, 100);
    // Without vsync (or when it does not hold), sleep until the next refresh is due.
    // The due times run on from one another, so that a sleep that overshoots
    // makes the next one shorter and the rate holds; a frame that comes far too
    // late starts the count afresh.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = Uint64(state_->frameSeconds * double(frequency));
    Uint64 now = SDL_GetPerformanceCounter();
    state_->due += period;
    if (now > state_->due + period || state_->due > now + 2 * period) state_->due = now;
    if (state_->due > now + frequency / 1000) {
        SDL_Delay(Uint32((state_->due - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    const double seconds = Seconds(state_->lastCounter, now);
    state_->lastCounter = now;
    return seconds;
}

bool SdlDesktopBackend::Screenshot(const std::filesystem::path& file) {
    return state_->canvas->renderer && SaveRendererPng(state_->canvas->renderer, file, log_);
}

} // namespace vx
