// Engine core costs: the per-frame walk, the routine pass and delegate raises.
#include <benchmark/benchmark.h>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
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

void FrameWith10kComponents(benchmark::State& state) {
    engine::Engine e(Quiet());
    for (int i = 0; i < 10'000; ++i) engine::SceneObject::Create("t")->AddComponent<Ticker>();
    e.Step();
    for (auto _ : state) e.Step();
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(FrameWith10kComponents)->Unit(benchmark::kMicrosecond);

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
