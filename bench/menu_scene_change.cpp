// A change between two menu scenes, in turn, as the transition overlay makes it
// behind closed doors, on the shipped content and a fresh save: two
// test-selection scenes ("zones": "XTests_Primary" and "XTests_Aquatic"), and
// the mode selection with a mode scene ("modes": "ModeSelect", whose gear rolls
// in, and "XTests", whose zone cards read the save), and the mode selection
// with the office ("office", the way the office button goes):
//   Load             the load on the main thread: the scene file read, its objects
//                    and templates built, their creation run;
//   LoadFirstFrame   the same and the scene's first frame (the buttons' set-up
//                    from the save, the layout), without drawing;
//   LoadFirstDrawn   the same on SDL's software renderer at 1920 × 1080, with the
//                    fonts, the first frame drawn in full.
// Run from the repository (or with VORNEX_CONTENT set).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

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

using Scenes = std::array<const char*, 2>;
constexpr Scenes ZONES = {"XTests_Primary", "XTests_Aquatic"};
constexpr Scenes MODES = {"ModeSelect", "XTests"};
constexpr Scenes OFFICE = {"ModeSelect", "Office"}; // the office button and the office's back button

/// Alternates the two scenes; `frame` runs the frame after each load.
template <class Frame> void Alternate(benchmark::State& state, Engine& engine, const Scenes& scenes, Frame frame) {
    if (!LevelSceneSource::StartScene(engine, scenes[0])) return state.SkipWithError("the scene did not load");
    frame();
    int next = 1;
    for (auto _ : state) {
        if (!engine.Scenes().LoadScene(scenes[next])) return state.SkipWithError("the scene did not load");
        frame();
        next = 1 - next;
    }
    state.counters["components"] = static_cast<double>(engine.GetWorld().ComponentCount());
}

void Undrawn(benchmark::State& state, const Scenes& scenes, bool firstFrame) {
    HeadlessDriver::Options o;
    o.contentRoot = FindContentRoot(nullptr);
    o.width = 1920, o.height = 1080;
    HeadlessDriver driver(o);
    InstallUi(driver.GetEngine());
    Alternate(state, driver.GetEngine(), scenes, [&] {
        if (firstFrame) driver.Frame();
    });
}

void BM_MenuSceneChange_Load(benchmark::State& state, Scenes scenes) {
    Undrawn(state, scenes, false);
}
void BM_MenuSceneChange_LoadFirstFrame(benchmark::State& state, Scenes scenes) {
    Undrawn(state, scenes, true);
}

void BM_MenuSceneChange_LoadFirstDrawn(benchmark::State& state, Scenes scenes) {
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
    Alternate(state, engine, scenes, [&] { engine.Frame(0.02); });
}

void Register(const std::string& pair, const Scenes& scenes) {
    const std::pair<const char*, void (*)(benchmark::State&, Scenes)> kinds[] = {
        {"Load", BM_MenuSceneChange_Load},
        {"LoadFirstFrame", BM_MenuSceneChange_LoadFirstFrame},
        {"LoadFirstDrawn", BM_MenuSceneChange_LoadFirstDrawn}};
    for (const auto& [kind, run] : kinds)
        benchmark::RegisterBenchmark(("BM_MenuSceneChange_" + std::string(kind) + "/" + pair).c_str(), run, scenes)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv) {
    Register("zones", ZONES);
    Register("modes", MODES);
    Register("office", OFFICE);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
