// A level file loaded as the game loads one and played for some frames: the
// game never falls over on a level, whatever the file says.

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/level/file/LevelSceneSource.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr const char* TEST = "XTests_Primary_Easy_1";

/// One engine for the whole run: the boot scene once, then each input as the test's level.
struct Player {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vornex-fuzz-level-" + std::to_string(getpid()) + ".json");
    std::unique_ptr<vx::HeadlessDriver> driver;
    bool booted = false;

    Player() {
        vx::HeadlessDriver::Options options;
        options.contentRoot = vx::FindContentRoot(nullptr);
        driver = std::make_unique<vx::HeadlessDriver>(options);
    }
    ~Player() {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    void Play(std::string_view text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        vx::Engine& engine = driver->GetEngine();
        engine.Log().Clear();
        const bool loaded = booted ? driver->LoadScene(TEST)
                                   : vx::LevelSceneSource::StartScene(engine, "", file.string(), TEST);
        booted = booted || loaded;
        if (!loaded && engine.Log().Messages().empty()) std::abort(); // refused without a reason
        if (loaded) driver->Frames(40);
    }
};

} // namespace

VX_FUZZ_TARGET(LevelPlay) {
    static Player player;
    player.Play(vx::fuzz::Text(data, size));
    return 0;
}
