// The lab finale's swarm at its densest, drawn by SDL's software renderer at
// 1920 x 1080: the whole game as it runs (the scene, its lasting objects, the
// UI with its text), "Yes" given, played to the moment before the yellow flash
// and held there (the flash's trigger taken away), with every spark of the
// pool on screen. Reports the median time of a whole engine frame; the budget
// is 8 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlHeadlessBackend.h"
#include "engine/platform/sdl/SdlSpriteAlpha.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/serial/MemoryDataFolder.h"
#include "engine/ui/UiSystem.h"
#include "game/level/file/LevelSceneSource.h"
#include "game/story/cutscenes/CutsceneTrigger.h"
#include "game/story/cutscenes/ZLabCutscene.h"
#include "game/story/cutscenes/ZLabSpark.h"
#include "game/story/dialogue/DialogueBox.h"

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr double FRAME = 1.0 / 60;

void Frame(vx::Engine& engine, vx::SdlHeadlessBackend& backend) {
    engine.Frame(FRAME);
    backend.NextFrameSeconds(); // the drawing is finished here
}

void BM_Finale_DensestSwarm(benchmark::State& state) {
    vx::EngineConfig config{vx::FindContentRoot(nullptr), 1, WIDTH, HEIGHT, {}};
    vx::Engine engine(config);
    engine.Log().SetEcho(false);
    vx::SdlHeadlessBackend backend;
    vx::BackendConfig screen;
    screen.width = WIDTH, screen.height = HEIGHT;
    if (!backend.Open(engine, screen)) return state.SkipWithError("no software renderer");
    vx::InstallSdlText(engine);
    vx::InstallUi(engine);
    vx::InstallSdlSpriteAlpha(engine);
    engine.Provide<vx::DataFolder>(std::make_unique<vx::MemoryDataFolder>());
    if (!vx::LevelSceneSource::StartScene(engine, std::getenv("FINALE_SCENE") ? std::getenv("FINALE_SCENE") : "ZLabCutscene")) return state.SkipWithError("no finale scene");
    vx::World& world = engine.GetWorld();

    // The player says "Yes" as soon as Z! asks; the flash never comes.
    for (int i = 0; i < 600 && !world.FindComponent<vx::DialogueBox>(); ++i) Frame(engine, backend);
    auto* lab = world.FindComponent<vx::ZLabCutscene>();
    if (!lab) return state.SkipWithError("no finale");
    for (vx::CutsceneTrigger* t : world.FindComponents<vx::CutsceneTrigger>(true))
        if (t->Object().name == "Flash" || t->Object().name == "Fade" || t->Object().name == "Credits")
            world.RemoveNow(&t->Object());
    lab->CloseDialogue();
    // Fifteen seconds of the swarm: the gap between launches is below a frame, the pool full.
    for (int i = 0; i < static_cast<int>(15 / FRAME); ++i) Frame(engine, backend);

    for (auto _ : state) Frame(engine, backend);
    int flying = 0;
    for (vx::ZLabSpark* spark : world.FindComponents<vx::ZLabSpark>()) flying += spark->Object().ActiveSelf();
    state.counters["sparks"] = flying;
    state.counters["pool"] = lab->maxSparks;
}
BENCHMARK(BM_Finale_DensestSwarm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
