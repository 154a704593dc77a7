#pragma once
// Opens allowed web addresses (see UrlOpener) in the system's browser through
// SDL_OpenURL, which starts the platform's handler directly, without a shell.

#include "engine/core/UrlOpener.h"

namespace vx {

class Engine;

class SdlUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& address, std::string& message) override;
};

/// Provides the SDL URL opener as the engine's UrlOpener service.
UrlOpener& InstallSdlUrlOpener(Engine& engine);

} // namespace vx
