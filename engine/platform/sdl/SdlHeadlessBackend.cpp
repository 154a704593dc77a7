#include "engine/platform/sdl/SdlHeadlessBackend.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlScreen.h"

namespace vx {

namespace {
class HeadlessSystem : public EngineSystem {
public:
    explicit HeadlessSystem(SDL_Renderer* r) : renderer_(r) {}
    void Draw(Engine& engine) override { DrawScreen(engine, renderer_); }

private:
    SDL_Renderer* renderer_;
};
} // namespace

SdlHeadlessBackend::~SdlHeadlessBackend() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SdlHeadlessBackend::Open(Engine& engine, const BackendConfig& config) {
    frameSeconds_ = config.fixedFrameSeconds;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::fprintf(stderr, "vornex: cannot create the off-screen picture (%s)\n", SDL_GetError());
        return false;
    }
    engine.GetInput().SetScreenSize(config.width, config.height);
    engine.AddSystem(std::make_unique<HeadlessSystem>(renderer_));
    return true;
}

bool SdlHeadlessBackend::Screenshot(const std::filesystem::path& file) { return SaveRendererPng(renderer_, file); }

} // namespace vx
