// One simulation step of a crowded level: a 120 × 60 map of ten floors with
// steps and walls, and 1,000 walking blueprints. Measured with the cell index
// and with the plain scan of every grid object; both runs must end in the same
// cells. Run from the repository (or with VORNEX_CONTENT set).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/level/blueprints/Blueprint.h"
#include "game/level/controller/Level.h"
#include "game/level/devices/Generator.h"
#include "game/level/file/LevelSceneSource.h"

namespace {

// Builds the same crowded level twice over, once per way of looking up cells, and times frames of
// it. The map is generated as text, written to a temporary file and loaded as a scene; Crowd then
// fills it with blueprints itself. The comparison in main runs before the benchmarks and decides
// the exit code, so the timings are printed even when the two ways disagree.
constexpr int WIDTH = 120, HEIGHT = 60, FLOORS = 10, BLUEPRINTS = 1000;

std::string LevelFileText() {
    std::vector<std::string> rows(HEIGHT, std::string(WIDTH, ' '));
    // Takes y counted from the bottom, while the rows are listed from the top: y = 0 is rows[59]
    // and y = 59 is rows[0].
    auto at = [&](int x, int y) -> char& {
        return rows[static_cast<std::size_t>(HEIGHT - 1 - y)][static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < HEIGHT; ++y)
        at(0, y) = at(WIDTH - 1, y) = '#';
    for (int f = 0; f < FLOORS; ++f) {
        const int y = f * 6;
        for (int x = 0; x < WIDTH; ++x)
            at(x, y) = '#';
        // Steps land at x = 17, 40, 63, 86 and 109, walls at 40, 77 and 114. At 40 the two meet
        // and the wall covers the step.
        for (int x = 17; x < WIDTH - 2; x += 23)
            at(x, y + 1) = '#'; // a step
        for (int x = 40; x < WIDTH - 2; x += 37)
            at(x, y + 1) = at(x, y + 2) = '#'; // a wall that turns them
    }
    for (int x = 0; x < WIDTH; ++x)
        at(x, HEIGHT - 1) = '#';
    at(2, 1) = 'G';
    std::string text = R"({"kind": "level", "version": 1, "firstBlueprintDelay": 100000, "tiles": [)";
    for (std::size_t r = 0; r < rows.size(); ++r)
        text += (r ? ",\n\"" : "\n\"") + rows[r] + "\"";
    return text + "]}";
}

struct Crowd {
    vx::HeadlessDriver driver;
    vx::Level* level = nullptr;

    explicit Crowd(bool useIndex) : driver({vx::FindContentRoot(nullptr)}) {
        const auto file = std::filesystem::temp_directory_path() / "vornex-bench-level.json";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the scene is loaded from it.
        std::ofstream(file) << LevelFileText();
        vx::Engine& engine = driver.GetEngine();
        vx::LevelSceneSource::InstallFile(engine, "Bench_Level", file);
        // On failure level stays null, which callers must check before they use Cells.
        if (!driver.LoadScene("Bench_Level")) return;
        level = engine.GetWorld().FindComponent<vx::Level>();
        level->useCellIndex = useIndex;
        vx::Generator& generator = *level->generator;
        auto blueprint = engine.Assets().Load<vx::Template>("prefabs/level/Blueprint");
        for (int i = 0; i < BLUEPRINTS; ++i) {
            // For i = 237 this gives floor 7 and slot 23, so x = 1 + 2599 % 117 = 26 and y = 43.
            // As 113 and 117 share no factor, the 100 slots of a floor get 100 different columns,
            // from 1 to 117, inside the outer walls.
            const int floor = i % FLOORS, slot = i / FLOORS;
            const vx::Vec3 p(static_cast<float>(1 + (slot * 113) % (WIDTH - 3)),
                             static_cast<float>(floor * 6 + 1), 0);
            auto* b = blueprint->Instantiate(engine, &generator.Object(), p)->GetComponent<vx::Blueprint>();
            b->facing = slot % 2 ? "LEFT" : "RIGHT";
            b->Spawn();
            generator.activeBlueprints.emplace_back(b);
        }
        driver.Frame(); // their first frame
    }

    // The cells come in the order the children are listed, not sorted, so comparing two crowds
    // also compares that order.
    std::vector<std::pair<int, int>> Cells() const {
        std::vector<std::pair<int, int>> out;
        for (vx::Blueprint* b : level->generator->Object().GetComponentsInChildren<vx::Blueprint>()) {
            const vx::Vec2i c = b->CellOf(b->GridPosition());
            out.emplace_back(c.x, c.y);
        }
        return out;
    }
};

void Step(benchmark::State& state, bool useIndex) {
    Crowd crowd(useIndex);
    if (!crowd.level) return state.SkipWithError("the benchmark level did not load");
    // The crowd is not rebuilt between iterations: each one measures the next step of the same
    // run.
    for (auto _ : state)
        crowd.driver.Frame(); // one simulation step per frame
    state.counters["blueprints"] = static_cast<double>(crowd.Cells().size());
}

void BM_LevelStep_CellIndex(benchmark::State& state) {
    Step(state, true);
}
void BM_LevelStep_PlainScan(benchmark::State& state) {
    Step(state, false);
}
BENCHMARK(BM_LevelStep_CellIndex)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// A fixed 30 iterations, where the indexed run goes on for at least a second.
BENCHMARK(BM_LevelStep_PlainScan)->Unit(benchmark::kMicrosecond)->Iterations(30);

/// Both ways of answering the cell queries end 300 steps in the same cells.
bool SameFinalState() {
    // Both crowds write the same text to the same temporary file, the second after the first has
    // loaded its level.
    Crowd indexed(true), scanned(false);
    // A level that did not load counts as a difference, so main then exits with 1.
    if (!indexed.level || !scanned.level) return false;
    indexed.driver.Frames(300);
    scanned.driver.Frames(300);
    return indexed.Cells() == scanned.Cells();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool same = SameFinalState();
    std::printf("final state after 300 steps, index vs scan: %s\n", same ? "identical" : "DIFFERENT");
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return same ? 0 : 1;
}
