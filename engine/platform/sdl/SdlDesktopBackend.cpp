#include "engine/platform/sdl/SdlDesktopBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlScreen.h"

namespace vx {

struct SdlDesktopBackend::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint64 lastCounter = 0;
    bool sdlStarted = false;
};

namespace {
class DesktopSystem : public EngineSystem {
public:
    explicit DesktopSystem(SdlDesktopBackend::State& s) : s_(s) {}
    void BeginFrame(Engine& engine) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(s_.renderer, &w, &h);
        int winW = 0, winH = 0;
        SDL_GetWindowSize(s_.window, &winW, &winH);
        engine.GetInput().SetScreenSize(w, h);
        input_.Poll(engine, winW > 0 ? float(w) / float(winW) : 1.0f);
    }
    void Draw(Engine& engine) override { DrawScreen(engine, s_.renderer); }

private:
    SdlDesktopBackend::State& s_;
    SdlInput input_;
};
} // namespace

SdlDesktopBackend::SdlDesktopBackend() : state_(std::make_unique<State>()) {}

SdlDesktopBackend::~SdlDesktopBackend() {
    if (state_->renderer) SDL_DestroyRenderer(state_->renderer);
    if (state_->window) SDL_DestroyWindow(state_->window);
    if (state_->sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlDesktopBackend::Open(Engine& engine, const BackendConfig& config) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vornex: cannot open a window (%s); try --headless\n", SDL_GetError());
        return false;
    }
    state_->sdlStarted = true;
    state_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                      config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state_->window) {
        std::fprintf(stderr, "vornex: cannot open a window (%s); try --headless\n", SDL_GetError());
        return false;
    }
    state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!state_->renderer) state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!state_->renderer) {
        std::fprintf(stderr, "vornex: cannot draw into the window (%s)\n", SDL_GetError());
        return false;
    }
    engine.AddSystem(std::make_unique<DesktopSystem>(*state_));
    state_->lastCounter = SDL_GetPerformanceCounter();
    return true;
}

double SdlDesktopBackend::NextFrameSeconds() {
    SDL_RenderPresent(state_->renderer);
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = double(now - state_->lastCounter) / double(SDL_GetPerformanceFrequency());
    state_->lastCounter = now;
    if (seconds < 1.0 / 120) { // no vsync: keep to about 60 frames a second
        SDL_Delay(Uint32((1.0 / 60 - seconds) * 1000));
        now = SDL_GetPerformanceCounter();
        seconds += double(now - state_->lastCounter) / double(SDL_GetPerformanceFrequency());
        state_->lastCounter = now;
    }
    return seconds;
}

bool SdlDesktopBackend::Screenshot(const std::filesystem::path& file) {
    return SaveRendererPng(state_->renderer, file);
}

} // namespace vx
