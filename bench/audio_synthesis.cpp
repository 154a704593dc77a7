// Synthesising the game's sound set from content/audio/: what loading every
// clip costs at start-up (the sound effects are rendered at once, the music is
// read and handed to the background lane), and how long until every clip, music
// included, is ready to play. Run with --benchmark_repetitions=9 for medians.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioClip.h"

namespace {

std::vector<std::string> ClipPaths(const std::filesystem::path& root) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(root / "audio"))
        if (entry.path().extension() == ".json") paths.push_back("audio/" + entry.path().stem().string());
    return paths;
}

void LoadAll(benchmark::State& state, bool waitForMusic) {
    const std::filesystem::path root = vx::FindContentRoot(nullptr);
    const std::vector<std::string> paths = ClipPaths(root);
    for (auto _ : state) {
        vx::Diagnostics log;
        vx::AssetLibrary assets(root, log); // a fresh library: nothing cached
        std::vector<vx::AudioClipRef> clips;
        for (const std::string& p : paths)
            clips.push_back(assets.Load<vx::AudioClip>(p));
        if (waitForMusic)
            for (const auto& c : clips)
                if (c) benchmark::DoNotOptimize(c->Data());
        state.PauseTiming();
        for (const auto& c : clips) // finish any background work outside the measurement
            if (c) c->Data();
        clips.clear();
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(paths.size());
}

void BM_SoundSet_LoadAtStartUp(benchmark::State& state) {
    LoadAll(state, false);
}
void BM_SoundSet_AllReadyToPlay(benchmark::State& state) {
    LoadAll(state, true);
}

BENCHMARK(BM_SoundSet_LoadAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SoundSet_AllReadyToPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
