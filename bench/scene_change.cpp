// What a change of scene costs, doors left out: from the request to load a
// scene to the end of the first frame that shows it, drawn by the headless
// backend (SDL's software renderer, 1280 x 720), starting from the title. The
// title loaded again over itself stands for a menu scene; a training test for a
// level. "First" changes go to a scene whose pictures have not been made yet
// (a fresh engine each time: the first visit of a run); "again" changes find
// them made, as a player moving back and forth between menus does. The
// selection screens want a change under 100 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/level/file/LevelSceneSource.h"

namespace {

using namespace vx;

/// The game on the headless screen, on its title for half a second.
struct AtTitle {
    AtTitle() : engine(Config()) {
        engine.Log().SetEcho(false);
        BackendConfig screen;
        screen.width = 1280, screen.height = 720;
        ready = backend.Open(engine, screen);
        if (!ready) return;
        InstallUi(engine);
        ready = LevelSceneSource::StartScene(engine, "Title");
        for (int i = 0; ready && i < 30; ++i)
            engine.Frame(backend.NextFrameSeconds());
    }
    static EngineConfig Config() {
        EngineConfig config;
        const char* content = std::getenv("VORNEX_CONTENT");
        config.contentRoot = content ? content : FindContentRoot(nullptr);
        config.screenWidth = 1280, config.screenHeight = 720;
        return config;
    }
    /// Loads the scene and draws its first frame; false when it did not load.
    bool Change(const char* scene) {
        auto load = engine.Scenes().LoadSceneAsync(scene);
        while (!load->Done() && !load->Failed())
            engine.Frame(backend.NextFrameSeconds());
        engine.Frame(backend.NextFrameSeconds()); // the new scene's first frame
        return !load->Failed() && engine.Scenes().ActiveSceneName() == scene;
    }
    Engine engine;
    SdlHeadlessBackend backend;
    bool ready = false;
};

void BM_SceneChange(benchmark::State& state, const char* scene, bool first) {
    std::unique_ptr<AtTitle> game = std::make_unique<AtTitle>();
    if (!first && !game->Change(scene)) return state.SkipWithError("the scene did not load");
    for (auto _ : state) {
        state.PauseTiming();
        if (first) {
            game.reset(); // one game at a time: its SDL screen is the process's
            game = std::make_unique<AtTitle>();
        } else {
            for (int i = 0; i < 30; ++i) // the player looks at the scene a moment
                game->engine.Frame(game->backend.NextFrameSeconds());
        }
        state.ResumeTiming();
        if (!game->ready || !game->Change(scene)) return state.SkipWithError("the scene did not load");
    }
}

BENCHMARK_CAPTURE(BM_SceneChange, TitleAgain, "Title", false)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(BM_SceneChange, TrainingFirst, "Training__Basic_1", true)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(BM_SceneChange, TrainingAgain, "Training__Basic_1", false)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

BENCHMARK_MAIN();
