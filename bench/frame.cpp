// The frame loop's own cost: 10,000 objects, each with a component whose
// callbacks do nothing. Reports the time per frame and per object.

#include <benchmark/benchmark.h>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"

namespace {

class Idle : public vx::Component {
    VX_COMPONENT(Idle, vx::Component)
};
VX_REGISTER_COMPONENT(Idle)

void BM_FrameLoop_IdleComponents(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    vx::HeadlessDriver driver{{}};
    for (int i = 0; i < objects; ++i)
        driver.GetWorld().CreateObject("idle")->AddComponent<Idle>();
    driver.Frame(); // starts
    for (auto _ : state)
        driver.Frame(); // one simulation step and one update per frame
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop_IdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
