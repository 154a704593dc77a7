#pragma once
// An engine drawing into the headless backend at a given screen size, with the
// UI event system installed: the start of every drawn-screen test.

#include <cstdlib>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/UiSystem.h"

namespace vx::test {

/// A new engine on the game's content, opened on `backend`; nullptr if the backend cannot open.
inline std::unique_ptr<Engine> OpenHeadlessScreen(SdlHeadlessBackend& backend, int width, int height) {
    EngineConfig config;
    const char* content = std::getenv("VORNEX_CONTENT");
    config.contentRoot = content ? content : FindContentRoot(nullptr);
    config.screenWidth = width, config.screenHeight = height;
    auto engine = std::make_unique<Engine>(config);
    BackendConfig screen;
    screen.width = width, screen.height = height;
    if (!backend.Open(*engine, screen)) return nullptr;
    InstallUi(*engine);
    return engine;
}

} // namespace vx::test
