/*
 * Loads an SVG at the requested size and saves it as PNG, stopping at the first step that fails
 * with a message and exit code 1.
 */
#include "engine/platform/sdl/RenderPictureCommand.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace vx {

int RenderPictureCommand(const std::filesystem::path& svg, int width, int height,
                         const std::filesystem::path& out) {
    SDL_RWops* in = SDL_RWFromFile(svg.string().c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read (%s)\n", svg.string().c_str(), SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, width, height);
    // The loader leaves the stream open, so it is closed here, whether or not a picture came back.
    SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "%s: not a picture (%s)\n", svg.string().c_str(), IMG_GetError());
        return 1;
    }
    const bool ok = IMG_SavePNG(picture, out.string().c_str()) == 0;
    if (!ok) std::fprintf(stderr, "%s: cannot be written (%s)\n", out.string().c_str(), IMG_GetError());
    SDL_FreeSurface(picture);
    return ok ? 0 : 1;
}

} // namespace vx
