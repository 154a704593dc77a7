/*
 * Hands an address to SDL_OpenURL and turns a failure into a readable message; the install
 * function keeps an opener the engine already has and returns whichever one serves.
 */
#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Engine.h"

namespace vx {

bool SdlUrlOpener::Launch(const std::string& address, std::string& message) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        message = "cannot open \"" + address + "\": " + SDL_GetError();
        return false;
    }
    return true;
}

UrlOpener& InstallSdlUrlOpener(Engine& engine) {
    if (UrlOpener* existing = engine.Get<UrlOpener>()) return *existing;
    return *engine.Provide<UrlOpener>(std::make_unique<SdlUrlOpener>());
}

} // namespace vx
