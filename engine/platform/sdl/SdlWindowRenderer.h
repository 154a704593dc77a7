#pragma once
// The renderer of the desktop window, chosen by what the machine has. Where
// OpenGL is drawn by the CPU (Mesa's llvmpipe, softpipe or swrast: a virtual
// display, a machine without a graphics driver) SDL's software renderer draws
// straight into the window's pixels, several times cheaper than rasterising the
// same picture through OpenGL and then presenting it as a texture; a real GPU
// keeps SDL's accelerated renderer, with vsync.

#include <string>
#include <string_view>

#include "engine/platform/Backend.h"

struct SDL_Renderer;
struct SDL_Window;

namespace vx {

struct WindowRenderer {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::string report; // one line: which renderer, and why
};

/// The renderer for `window` (nullptr in `renderer` when none can be made).
WindowRenderer CreateWindowRenderer(SDL_Window* window, RendererKind kind);

/// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

} // namespace vx
