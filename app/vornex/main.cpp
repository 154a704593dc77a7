// The game. Parses the command line and hands over to the engine and a backend.
//
//   vornex                         the game in a window, from the first training test
//   vornex --scene NAME            start in another scene
//   vornex --window 1600x900       another window size; --portrait turns it upright
//   vornex --renderer software     SDL's software renderer (auto: where OpenGL runs on the CPU)
//   vornex --headless --scene NAME --frames 30 --screenshot out.png
//   vornex --level FILE [--as TEST]  a level file, on a throw-away save unless it counts as TEST
//   vornex --render-picture art.svg 256x256 out.png

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BuildInfo.h"
#include "app/CommandLine.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/FreedMemory.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/RenderAudioCommand.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/KeySchedule.h"
#include "engine/platform/sdl/RenderPictureCommand.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlDataFolder.h"
#include "engine/platform/sdl/SdlDesktopBackend.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/serial/MemoryDataFolder.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldSystems.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/level/file/SceneNames.h"

namespace {
/// A whole number from 0 to `most` at the start of `text`; `rest` is what follows.
/// Nothing for other text, or for numbers past `most` (which sscanf would wrap).
std::optional<long> ParseCount(const char* text, long most, const char*& rest) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (errno == ERANGE || v > most) return std::nullopt;
    rest = end;
    return v;
}

/// "1280x720" → width and height; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* rest = text.c_str();
    const auto w = ParseCount(rest, 16384, rest);
    if (!w || (*rest != 'x' && *rest != 'X')) return false;
    const auto h = ParseCount(rest + 1, 16384, rest);
    if (!h || *rest != '\0' || *w < 1 || *h < 1) return false;
    width = static_cast<int>(*w), height = static_cast<int>(*h);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    vx::KeepLittleFreedMemory();
    CLI::App app{"Vornex: bring the blueprints home."};
    app.set_version_flag("--version", std::string("vornex ") + vx::build::VERSION);
    bool headless = false, portrait = false;
    std::string scene = "Training__Basic_1", screenshot, content, window = "1280x720";
    long frames = 0;
    unsigned seed = 0;
    app.add_flag("--headless", headless, "Run without a window (SDL's software renderer, off screen)");
    app.add_option("--scene", scene, "Scene to start in")->capture_default_str();
    std::string levelFile, asTest;
    app.add_option("--level", levelFile, "Play this level file (content/levels format)");
    app.add_option("--as", asTest, "Count the level file as this catalogue test (without it: a throw-away save)");
    app.add_option("--frames", frames, "Stop after this many frames (headless default: 30)")
        ->check(vx::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    app.add_option("--seed", seed, "Seed for the random numbers (0: from the clock)")->check(vx::NonNegativeNumber);
    app.add_option("--window", window, "Window (or headless screen) size in pixels, WIDTHxHEIGHT")->capture_default_str();
    std::string renderer = "auto";
    app.add_option("--renderer", renderer,
                   "Window renderer: auto (software where OpenGL runs on the CPU), software or accelerated")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}))
        ->capture_default_str();
    app.add_flag("--portrait", portrait, "Turn the window upright, as a phone held in portrait");
    app.add_option("--content", content, "The content folder");
    std::string dataDir;
    std::vector<std::string> keys;
    app.add_option("--key", keys, "Headless: press a key at a frame, NAME@FRAME (such as Escape@120), for screenshots");
    app.add_option("--data-dir", dataDir, "Folder of the save file (default: the platform's own, or $VORNEX_DATA_DIR)");
    std::vector<std::string> renderAudio;
    app.add_option("--render-audio", renderAudio, "Write a sound to a WAV file: NAME OUT.wav")->expected(2);
    std::vector<std::string> renderPicture;
    app.add_option("--render-picture", renderPicture, "Write an SVG picture as PNG: IN.svg WIDTHxHEIGHT OUT.png")
        ->expected(3);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    vx::KeySchedule keySchedule;
    if (std::string error; !keySchedule.Parse(keys, error)) {
        std::fprintf(stderr, "vornex: --key: %s\n", error.c_str());
        return 2;
    }

    int width = 0, height = 0;
    if (!ParseSize(window, width, height)) {
        std::fprintf(stderr, "vornex: --window wants WIDTHxHEIGHT in pixels (such as 1280x720), not \"%s\"\n",
                     window.c_str());
        return 2;
    }
    if (portrait && width > height) std::swap(width, height);
    if (!renderPicture.empty()) {
        int w = 0, h = 0;
        if (!ParseSize(renderPicture[1], w, h)) {
            std::fprintf(stderr, "vornex: --render-picture wants WIDTHxHEIGHT in pixels, not \"%s\"\n",
                         renderPicture[1].c_str());
            return 2;
        }
        return vx::RenderPictureCommand(renderPicture[0], w, h, renderPicture[2]);
    }

    vx::EngineConfig config;
    config.contentRoot =
        content.empty() ? vx::FindContentRoot(argv[0], vx::build::INSTALLED_CONTENT) : std::filesystem::path(content);
    if (!renderAudio.empty()) return vx::RenderAudioCommand(config.contentRoot, renderAudio[0], renderAudio[1], "vornex");
    config.seed = seed ? seed : static_cast<unsigned>(std::time(nullptr));
    config.screenWidth = width;
    config.screenHeight = height;
    config.logPrefix = "vornex";
    vx::Engine engine(config);

    std::unique_ptr<vx::Backend> backend;
    if (headless) backend = std::make_unique<vx::SdlHeadlessBackend>();
    else backend = std::make_unique<vx::SdlDesktopBackend>();
    vx::BackendConfig screen;
    screen.width = width;
    screen.height = height;
    screen.renderer = renderer == "software"      ? vx::RendererKind::Software
                      : renderer == "accelerated" ? vx::RendererKind::Accelerated
                                                  : vx::RendererKind::Automatic;
    screen.title = "Vornex";
    if (!backend->Open(engine, screen)) return 1;
    vx::InstallWorldSystems(engine);
    vx::InstallUi(engine); // after the backend: pointer events follow the frame's input
    vx::InstallSdlAudio(engine, !headless);
    vx::InstallSdlUrlOpener(engine);
    const vx::SdlDataFolder::Owner owner{"Vornex", "Vornex", "VORNEX_DATA_DIR"};
    const bool throwAwaySave = !levelFile.empty() && asTest.empty();
    if (throwAwaySave) {
        // A level of one's own is no catalogue test: it stands in for one on a
        // save that ends with the run, so the player's own save never records it.
        engine.Provide<vx::DataFolder>(std::make_unique<vx::MemoryDataFolder>());
    } else if (auto folder = vx::SdlDataFolder::Open(owner, dataDir, engine.Log())) {
        engine.Provide<vx::DataFolder>(std::move(folder));
    }

    if (!vx::LevelSceneSource::StartScene(engine, scene, levelFile, asTest)) {
        const auto names = vx::SceneNames::All(engine.Assets());
        if (levelFile.empty() && std::find(names.begin(), names.end(), scene) == names.end()) {
            std::string closest;
            for (const std::string& n : vx::SceneNames::Closest(names, scene))
                closest += (closest.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "vornex: no scene is named \"%s\"; the closest names: %s\n", scene.c_str(),
                         closest.c_str());
        }
        return 2;
    }
    if (throwAwaySave)
        std::fprintf(stderr, "vornex: %s plays on a throw-away save: nothing is recorded "
                             "(--as TEST counts it as that catalogue test)\n", levelFile.c_str());
    vx::ReturnFreedMemory(); // what loading the scene needed only while it loaded
    if (headless && frames <= 0) frames = 30;
    if (headless) keySchedule.Run(*backend, engine, frames);
    else backend->Run(engine, frames);
    if (!screenshot.empty() && !backend->Screenshot(screenshot)) return 1;
    return 0;
}
