// A change between two test-selection scenes ("XTests_Primary" and
// "XTests_Aquatic", in turn), as the transition overlay makes it behind closed
// doors, on the shipped content and a fresh save:
//   Load             the load on the main thread: the scene file read, its objects
//                    and templates built, their creation run;
//   LoadFirstFrame   the same and the scene's first frame (the buttons' set-up
//                    from the save, the layout), without drawing;
//   LoadFirstDrawn   the same on SDL's software renderer at 1920 × 1080, with the
//                    fonts, the first frame drawn in full.
// Run from the repository (or with VORNEX_CONTENT set).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/ui/UiSystem.h"
#include "game/level/file/LevelSceneSource.h"

namespace {

using namespace vx;

constexpr const char* SCENES[] = {"XTests_Primary", "XTests_Aquatic"};

/// Alternates the two scenes; `frame` runs the frame after each load (none: nullptr).
template <class Frame> void Alternate(benchmark::State& state, Engine& engine, Frame frame) {
    if (!LevelSceneSource::StartScene(engine, SCENES[0])) return state.SkipWithError("the scene did not load");
    frame();
    int next = 1;
    for (auto _ : state) {
        if (!engine.Scenes().LoadScene(SCENES[next])) return state.SkipWithError("the scene did not load");
        frame();
        next = 1 - next;
    }
    state.counters["components"] = static_cast<double>(engine.GetWorld().ComponentCount());
}

void Undrawn(benchmark::State& state, bool firstFrame) {
    HeadlessDriver::Options o;
    o.contentRoot = FindContentRoot(nullptr);
    o.width = 1920, o.height = 1080;
    HeadlessDriver driver(o);
    InstallUi(driver.GetEngine());
    Alternate(state, driver.GetEngine(), [&] {
        if (firstFrame) driver.Frame();
    });
}

void BM_MenuSceneChange_Load(benchmark::State& state) {
    Undrawn(state, false);
}
void BM_MenuSceneChange_LoadFirstFrame(benchmark::State& state) {
    Undrawn(state, true);
}

void BM_MenuSceneChange_LoadFirstDrawn(benchmark::State& state) {
    EngineConfig config;
    config.contentRoot = FindContentRoot(nullptr);
    config.screenWidth = 1920, config.screenHeight = 1080;
    Engine engine(config);
    SdlHeadlessBackend backend;
    BackendConfig screen;
    screen.width = 1920, screen.height = 1080;
    if (!backend.Open(engine, screen)) return state.SkipWithError("no headless screen");
    InstallSdlText(engine);
    InstallUi(engine);
    Alternate(state, engine, [&] { engine.Frame(0.02); });
}

BENCHMARK(BM_MenuSceneChange_Load)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuSceneChange_LoadFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuSceneChange_LoadFirstDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
