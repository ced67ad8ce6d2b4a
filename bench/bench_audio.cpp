// The mixer over a ten-minute play at 30 fps: three looping sources. Reported: the heap in use
// after the first minute and after the tenth (the growth between them is what a long play costs),
// and the slowest frame. Beside it the same play with a reader keeping the mix for ReadMixed.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

double HeapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

void TenMinutes(benchmark::State& state, bool keeping) {
    constexpr int kFramesPerMinute = 30 * 60;
    double firstMinute = 0, tenthMinute = 0, slowestMs = 0;
    for (auto _ : state) {
        engine::EngineOptions options;
        options.echoLog = false;
        engine::Engine e(options);
        if (keeping) engine::AudioOutput::Instance().SetKeepsMixed(true);
        for (int i = 0; i < 3; ++i) {
            auto clip = engine::AudioClip::Create("loop", 44100 * (i + 1), 2, 44100);
            std::vector<float> data(static_cast<size_t>(clip->Samples()) * 2, 0.1f * static_cast<float>(i + 1));
            clip->SetData(data, 0);
            auto* source = engine::SceneObject::Create("Source")->AddComponent<engine::AudioSource>();
            source->SetClip(clip);
            source->SetLoop(true);
            source->Play();
        }
        slowestMs = 0;
        for (int minute = 0; minute < 10; ++minute) {
            for (int f = 0; f < kFramesPerMinute; ++f) {
                auto start = std::chrono::steady_clock::now();
                e.Step(1);
                std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                slowestMs = std::max(slowestMs, took.count());
            }
            if (minute == 0) firstMinute = HeapInUse();
        }
        tenthMinute = HeapInUse();
    }
    state.counters["heap_after_1min_MB"] = firstMinute / 1e6;
    state.counters["heap_after_10min_MB"] = tenthMinute / 1e6;
    state.counters["growth_MB"] = (tenthMinute - firstMinute) / 1e6;
    state.counters["slowest_frame_ms"] = slowestMs;
}

void BM_MixerTenMinutes(benchmark::State& state) {
    TenMinutes(state, false);
}
void BM_MixerTenMinutesKeepingForAReader(benchmark::State& state) {
    TenMinutes(state, true);
}
BENCHMARK(BM_MixerTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixerTenMinutesKeepingForAReader)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
