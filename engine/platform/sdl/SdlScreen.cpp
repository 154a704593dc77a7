/*
 * Sets up the drawing side of an engine around one canvas, and saves a renderer's current output
 * as a PNG. The render device goes in first, because the text service reaches it through the
 * engine.
 */
#include "engine/platform/sdl/SdlScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Engine.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSpriteAlpha.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/world/Renderer2D.h"

namespace vx {

void InstallScreen(Engine& engine, std::shared_ptr<SdlCanvas> canvas) {
    RenderDevice* device = engine.Provide<RenderDevice>(std::make_unique<SdlRenderDevice>(std::move(canvas)));
    device->SetDiagnostics(&engine.Log());
    // A Keyboard or Renderer2D the engine already has is kept, so a host can put in its own before
    // this call.
    if (!engine.Get<Keyboard>()) engine.Provide<Keyboard>(std::make_unique<Keyboard>());
    if (!engine.FindSystem<Renderer2D>()) engine.AddSystem(std::make_unique<Renderer2D>());
    // The UI's fonts and the sprite alpha its hit tests read.
    InstallSdlText(engine);
    InstallSdlSpriteAlpha(engine);
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file, const Diagnostics* log) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    // The surface has the same pixel format as the read, so rows land unconverted. Call this
    // before SDL_RenderPresent, which leaves the back buffer undefined.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok && log) log->Notice("cannot write " + file.string() + " (" + SDL_GetError() + ")");
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace vx
