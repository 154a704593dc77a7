// The game. Parses the command line and hands over to the engine and a backend.
//
//   vornex                         the game in a window, from the title
//   vornex --scene NAME            start in another scene
//   vornex --headless --scene NAME --frames 30 --screenshot out.png

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlDesktopBackend.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"

int main(int argc, char** argv) {
    CLI::App app{"Vornex: bring the blueprints home."};
    bool headless = false;
    std::string scene = "Title";
    std::string screenshot;
    std::string content;
    long frames = 0;
    unsigned seed = 0;
    int width = 1280, height = 720;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--scene", scene, "Scene to start in")->capture_default_str();
    app.add_option("--frames", frames, "Stop after this many frames (headless default: 30)");
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    app.add_option("--seed", seed, "Seed for the random numbers (0: from the clock)");
    app.add_option("--width", width, "Screen width in pixels")->capture_default_str();
    app.add_option("--height", height, "Screen height in pixels")->capture_default_str();
    app.add_option("--content", content, "The content folder");
    CLI11_PARSE(app, argc, argv);

    vx::EngineConfig config;
    config.contentRoot = content.empty() ? vx::FindContentRoot(argv[0]) : std::filesystem::path(content);
    config.seed = seed ? seed : static_cast<unsigned>(std::time(nullptr));
    config.screenWidth = width;
    config.screenHeight = height;
    vx::Engine engine(config);

    std::unique_ptr<vx::Backend> backend;
    if (headless) backend = std::make_unique<vx::SdlHeadlessBackend>();
    else backend = std::make_unique<vx::SdlDesktopBackend>();
    vx::BackendConfig screen;
    screen.width = width;
    screen.height = height;
    if (!backend->Open(engine, screen)) return 1;

    if (!engine.Scenes().LoadScene(scene)) return 1;
    if (headless && frames <= 0) frames = 30;
    backend->Run(engine, frames);
    if (!screenshot.empty() && !backend->Screenshot(screenshot)) return 1;
    return 0;
}
