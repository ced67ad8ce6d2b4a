// Tween costs: one frame with 10,000 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace {
engine::EngineOptions Quiet() {
    engine::EngineOptions o;
    o.echoLog = false;
    return o;
}

constexpr int kTweens = 10'000;

// Getter/setter float tweens looping forever, so every frame updates all of them.
void FrameWith10kFloatTweens(benchmark::State& state) {
    engine::Engine e(Quiet());
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + i % 7)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    e.Step();
    for (auto _ : state) e.Step();
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(FrameWith10kFloatTweens)->Unit(benchmark::kMicrosecond);

// Transform shortcuts: weakly held targets checked every frame.
void FrameWith10kTransformTweens(benchmark::State& state) {
    engine::Engine e(Quiet());
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform* t = engine::SceneObject::Create("t")->GetTransform();
        engine::TweenShortcuts::LocalMove(*t, {1, 2, 3}, 2)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    e.Step();
    for (auto _ : state) e.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(FrameWith10kTransformTweens)->Unit(benchmark::kMicrosecond);

// 1,000 looping sequences of ten tweens each.
void FrameWith1kSequencesOf10(benchmark::State& state) {
    engine::Engine e(Quiet());
    std::vector<float> values(kTweens);
    for (int s = 0; s < kTweens / 10; ++s) {
        auto seq = engine::Sequence::Create();
        for (int i = 0; i < 10; ++i) {
            float* v = &values[static_cast<size_t>(s * 10 + i)];
            seq->Join(engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f));
        }
        seq->SetLoops(-1, engine::LoopType::Yoyo);
    }
    e.Step();
    for (auto _ : state) e.Step();
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(FrameWith1kSequencesOf10)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
