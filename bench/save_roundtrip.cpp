// Writing and reading a full save: every catalogue test completed, every
// answer recorded, every option set and the story flags raised. Both must
// stay well under a millisecond, since the game writes after every change.
//   bench/vornex_bench_save_roundtrip --benchmark_repetitions=9 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/serial/DataFolder.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveData.h"
#include "game/progress/SaveFile.h"
#include "game/progress/TestData.h"

namespace {

vx::SaveObject FullSave() {
    vx::HeadlessDriver driver{{vx::FindContentRoot(nullptr)}};
    driver.GetEngine().Log().SetEcho(false);
    auto obj = driver.GetWorld().CreateDetached("GameData");
    auto* tests = obj->AddComponent<vx::TestData>();
    auto* questions = obj->AddComponent<vx::QuestionData>();
    driver.GetWorld().Adopt(std::move(obj));
    vx::SaveObject save;
    for (const vx::Test& t : tests->tests)
        save.levels.emplace_back(t.Name(), true);
    for (const vx::Question& q : questions->questions)
        for (const auto& a : q.answers)
            save.answers.emplace_back(q.text, a.character, true);
    for (const char* f : {"musicVolume", "soundVolume"})
        save.options.emplace_back(f, 0.8f);
    for (const char* b : {"DisableFlickering", "BgAdvance", "InertialScroll", "ViewGrid", "LeftHandToolbar"})
        save.options.emplace_back(b, true);
    for (int i = 0; i < 60; ++i)
        save.flags.push_back("StoryFlag" + std::to_string(i));
    return save;
}

void BM_SaveEncode(benchmark::State& state) {
    vx::SaveObject save = FullSave();
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::SaveFile::Encode(save));
    state.counters["bytes"] = static_cast<double>(vx::SaveFile::Encode(save).size());
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = vx::SaveFile::Encode(FullSave());
    for (auto _ : state) {
        vx::SaveObject out;
        std::string error;
        benchmark::DoNotOptimize(vx::SaveFile::Decode(bytes, out, error));
    }
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

// The whole write as the game does it: encode, temporary file, sync, rename.
void BM_SaveWriteToDisk(benchmark::State& state) {
    vx::SaveObject save = FullSave();
    auto dir = std::filesystem::temp_directory_path() / "vornex-bench-save";
    vx::DataFolder folder(dir);
    std::string error;
    for (auto _ : state)
        folder.Write(vx::SaveFile::FILE_NAME, vx::SaveFile::Encode(save), error);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWriteToDisk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
