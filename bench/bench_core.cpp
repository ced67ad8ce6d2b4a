// Engine core costs: the per-frame walk, the routine pass and delegate raises.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"

namespace {
engine::EngineOptions Quiet() {
    engine::EngineOptions o;
    o.echoLog = false;
    return o;
}

struct Ticker : engine::Component {
    int ticks = 0;
    void EachFrame() override { ++ticks; }
};

struct Waiter : engine::Component {
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame{};
    }
};

// One frame of 10,000 components with an each-frame hook. The baseline, timed in the same
// iterations: a plain loop of one virtual call on each of the same components. The time shown is
// the frame's; "x_baseline" is frame time over baseline time.
void FrameWith10kComponents(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Engine e(Quiet());
    std::vector<engine::Component*> components;
    for (int i = 0; i < 10'000; ++i)
        components.push_back(engine::SceneObject::Create("t")->AddComponent<Ticker>());
    e.Step();
    std::chrono::duration<double> frame{0}, baseline{0};
    for (auto _ : state) {
        auto t0 = Clock::now();
        e.Step();
        auto t1 = Clock::now();
        for (engine::Component* c : components) c->EachFrame();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        frame += t1 - t0;
        baseline += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_us"] = baseline.count() / n * 1e6;
    state.counters["x_baseline"] = frame.count() / baseline.count();
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(FrameWith10kComponents)->UseManualTime()->Unit(benchmark::kMicrosecond);

void FrameWith10kRoutines(benchmark::State& state) {
    engine::Engine e(Quiet());
    auto* host = engine::SceneObject::Create("host")->AddComponent<Waiter>();
    for (int i = 0; i < 10'000; ++i) host->StartRoutine(host->Loop());
    e.Step();
    for (auto _ : state) e.Step();
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(FrameWith10kRoutines)->Unit(benchmark::kMicrosecond);

void DelegateRaise100Handlers(benchmark::State& state) {
    engine::Delegate<void(int)> d;
    int sum = 0;
    for (int i = 0; i < 100; ++i) d += [&sum](int v) { sum += v; };
    for (auto _ : state) {
        d(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(DelegateRaise100Handlers);
}  // namespace

BENCHMARK_MAIN();
