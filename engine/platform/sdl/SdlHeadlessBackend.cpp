/*
 * Draws frames into a memory surface through SDL's software renderer, so that pixels can be read
 * back directly. Open fills the canvas and shares it with the screen it installs. After that
 * NextFrameSeconds closes each frame and returns a constant time step, while Screenshot and
 * PixelAt read the picture drawn so far.
 */
#include "engine/platform/sdl/SdlHeadlessBackend.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlCanvas.h"
#include "engine/platform/sdl/SdlScreen.h"

namespace vx {

SdlHeadlessBackend::SdlHeadlessBackend() : canvas_(std::make_shared<SdlCanvas>()) {}

SdlHeadlessBackend::~SdlHeadlessBackend() = default;

bool SdlHeadlessBackend::Open(Engine& engine, const BackendConfig& config) {
    frameSeconds_ = config.fixedFrameSeconds;
    log_ = &engine.Log();
    if (config.width <= 0 || config.height <= 0) {
        engine.Log().Notice("the screen must be at least 1x1 pixels, not " + std::to_string(config.width) + "x" +
                            std::to_string(config.height));
        return false;
    }
    canvas_->surface =
        SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_->surface) canvas_->renderer = SDL_CreateSoftwareRenderer(canvas_->surface);
    if (!canvas_->renderer) {
        engine.Log().Notice(std::string("cannot create the off-screen picture (") + SDL_GetError() + ")");
        return false;
    }
    engine.GetInput().SetScreenSize(config.width, config.height);
    InstallScreen(engine, canvas_);
    return true;
}

double SdlHeadlessBackend::NextFrameSeconds() {
    // Nothing is shown, but queued drawing must not pile up from frame to frame.
    if (canvas_->renderer) SDL_RenderFlush(canvas_->renderer);
    return frameSeconds_;
}

bool SdlHeadlessBackend::Screenshot(const std::filesystem::path& file) {
    return canvas_->renderer && SaveRendererPng(canvas_->renderer, file, log_);
}

Color SdlHeadlessBackend::PixelAt(int x, int y) const {
    SDL_Surface* s = canvas_->surface;
    // SDL batches draw calls, so pending ones must reach the surface before its memory is read.
    if (canvas_->renderer) SDL_RenderFlush(canvas_->renderer);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    // Rows are stored top down while y counts from the bottom: at height 100, y = 0 reads row 99
    // and y = 99 reads row 0.
    const int row = s->h - 1 - y;
    Uint32 pixel = 0;
    // The pitch is the byte length of a row and may exceed width * 4.
    SDL_memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + row * s->pitch + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace vx
