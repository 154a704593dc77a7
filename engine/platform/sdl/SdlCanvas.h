#pragma once
// What an SDL backend draws on: the window (desktop) or the off-screen picture
// (headless), and the renderer that draws into it. Shared between the backend
// and its RenderDevice, so that whichever goes last takes them down, textures
// before the renderer and the renderer before its window.

#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;

namespace vx {

struct SdlCanvas {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false; // the video subsystem was started for this canvas

    SdlCanvas() = default;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;
    ~SdlCanvas();
};

} // namespace vx
