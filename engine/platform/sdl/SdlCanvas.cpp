/*
 * Takes the canvas down in reverse order of creation, skipping whatever a failed open never made.
 */
#include "engine/platform/sdl/SdlCanvas.h"

#include <SDL.h>

namespace vx {

SdlCanvas::~SdlCanvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace vx
