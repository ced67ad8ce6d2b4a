// Tween costs: one frame with 10,000 running tweens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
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

// A baseline: the same values animated by hand, one heap object each as the engine keeps one per
// tween: advance the clock, fold the yoyo, ease (OutQuad, the default), write.
template <class T, class Write>
struct PlainTween {
    float duration;
    T from, to;
    Write write;
    float time = 0;
    void Step(float dt) {
        time += dt;
        if (time >= 2 * duration) time -= 2 * duration;
        const float t = time < duration ? time / duration : 2 - time / duration;
        write(from + (to - from) * (t * (2 - t)));
    }
};

// Times frames of `e`, and in the same iterations one step of every baseline tween. The time
// shown is the frame's; "x_baseline" is frame time over baseline time.
template <class Plain>
void FramesAgainst(benchmark::State& state, engine::Engine& e, std::vector<std::unique_ptr<Plain>>& plain) {
    using Clock = std::chrono::steady_clock;
    const float dt = e.DeltaTime();
    std::chrono::duration<double> frame{0}, baseline{0};
    for (auto _ : state) {
        auto t0 = Clock::now();
        e.Step();
        auto t1 = Clock::now();
        for (auto& p : plain) p->Step(dt);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        frame += t1 - t0;
        baseline += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["baseline_us"] = baseline.count() / static_cast<double>(state.iterations()) * 1e6;
    state.counters["x_baseline"] = frame.count() / baseline.count();
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// Getter/setter float tweens looping forever, so every frame updates all of them.
void FrameWith10kFloatTweens(benchmark::State& state) {
    engine::Engine e(Quiet());
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + i % 7)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto write = [](float* to) { return [to](float v) { *to = v; }; };
    std::vector<float> plainValues(kTweens);
    std::vector<std::unique_ptr<PlainTween<float, decltype(write(nullptr))>>> plain;
    for (int i = 0; i < kTweens; ++i)
        plain.push_back(std::make_unique<PlainTween<float, decltype(write(nullptr))>>(
            PlainTween<float, decltype(write(nullptr))>{1.0f + i % 7, 0.0f, 1.0f, write(&plainValues[size_t(i)])}));
    e.Step();
    FramesAgainst(state, e, plain);
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(plainValues.data());
}
BENCHMARK(FrameWith10kFloatTweens)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Transform shortcuts: weakly held targets checked every frame.
void FrameWith10kTransformTweens(benchmark::State& state) {
    engine::Engine e(Quiet());
    auto write = [](engine::Transform* to) { return [to](const engine::Vector3& v) { to->SetLocalPosition(v); }; };
    using Plain = PlainTween<engine::Vector3, decltype(write(nullptr))>;
    std::vector<std::unique_ptr<Plain>> plain;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform* t = engine::SceneObject::Create("t")->GetTransform();
        engine::TweenShortcuts::LocalMove(*t, {1, 2, 3}, 2)->SetLoops(-1, engine::LoopType::Yoyo);
        // The baseline moves other transforms, so that both find theirs as cold.
        engine::Transform* other = engine::SceneObject::Create("plain")->GetTransform();
        plain.push_back(std::make_unique<Plain>(Plain{2, {}, {1, 2, 3}, write(other)}));
    }
    e.Step();
    FramesAgainst(state, e, plain);
}
BENCHMARK(FrameWith10kTransformTweens)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
