/*
 * Picks the SDL renderer for a window and records the reason in a one-line report. Automatic goes
 * for software at once when no graphics device is found. Otherwise an accelerated renderer is made
 * first, and under Automatic it is replaced by a software one if its OpenGL string names a CPU
 * rasteriser. Software is also the way out when no accelerated renderer can be made.
 */
#include "engine/platform/sdl/SdlWindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace vx {

namespace {

/// Linux without any DRM device: whatever OpenGL there is runs on the CPU, which
/// is known without loading it (its libraries alone are some 60 MB).
bool NoGpuDevices() {
#if defined(__linux__)
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The device check is applied only under X11 and Wayland; with another video driver, or none,
    // the answer is false and the accelerated renderer gets its try.
    if (driver != "x11" && driver != "wayland") return false;
    std::error_code ec;
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception, and so
    // counts as no device.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    return true;
#else
    return false;
#endif
}

/// The OpenGL renderer string behind an SDL renderer, "" for other back ends.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl"))
        return "";
    using GetString = const unsigned char*(SDLCALL*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    // glGetString needs a current context. Without one the name is empty, which matches no
    // rasteriser, so the accelerated renderer is kept.
    const unsigned char* name = get && SDL_GL_GetCurrentContext() ? get(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* Software(SDL_Window* window) {
    // Straight into the window's own pixels (X11 shared memory), not through an
    // OpenGL texture that SDL would otherwise present the picture with.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // Compared in lower case and by substring, so "GDI Generic" matches and a version after
    // "llvmpipe" does no harm.
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 6> cpu{"llvmpipe",           "softpipe",    "swrast",
                                                  "software rasterizer", "gdi generic", "basic render"};
    return std::any_of(cpu.begin(), cpu.end(), [&](std::string_view n) { return lower.find(n) != lower.npos; });
}

WindowRenderer CreateWindowRenderer(SDL_Window* window, RendererKind kind) {
    WindowRenderer r;
    if (kind == RendererKind::Automatic && NoGpuDevices()) {
        r.renderer = Software(window);
        r.software = true;
        r.report = "SDL's software renderer (no graphics device: OpenGL would run on the CPU)";
        if (r.renderer) return r;
    }
    if (kind == RendererKind::Software) {
        r.renderer = Software(window);
        r.software = true;
        r.report = "SDL's software renderer (as asked)";
        return r;
    }
    r.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r.renderer) {
        r.renderer = Software(window);
        r.software = true;
        r.report = "SDL's software renderer (no accelerated one: " + std::string(SDL_GetError()) + ")";
        return r;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r.renderer, &info);
    const std::string gl = GlRendererOf(r.renderer);
    // The OpenGL string is added only when there is one; for other back ends the report has just
    // SDL's name for the renderer.
    r.report = std::string("SDL's accelerated renderer (") + info.name + (gl.empty() ? "" : ", " + gl) + ")";
    if (kind == RendererKind::Automatic && IsSoftwareRasteriser(gl)) {
        // A window can have only one renderer at a time, so the old one must go before the new one
        // is made. The string gl is a copy and can still be used in the report.
        SDL_DestroyRenderer(r.renderer);
        r.renderer = Software(window);
        r.software = true;
        r.report = "SDL's software renderer (OpenGL here is " + gl + ", a software rasteriser)";
    }
    return r;
}

} // namespace vx
