#include "engine/platform/sdl/SdlScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/core/Engine.h"

namespace vx {

void DrawScreen(Engine&, SDL_Renderer* renderer) {
    // Until the world layer draws cameras, the screen shows the facility's night blue.
    SDL_SetRenderDrawColor(renderer, 0x16, 0x1c, 0x2a, 0xff);
    SDL_RenderClear(renderer);
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) std::fprintf(stderr, "vornex: cannot write %s (%s)\n", file.string().c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace vx
