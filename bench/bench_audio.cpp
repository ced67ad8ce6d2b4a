// The mixer over a ten-minute play at 30 fps: three looping sources. Reported: the heap in use
// after the first frame, its peak over the play (the growth between them is what a long play
// costs) and the slowest frame in CPU time (the machine's load does not count). Beside it the
// same play with a reader keeping the mix for ReadMixed.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"

namespace {

// Small blocks and mapped ones alike: the kept stream is large enough to be mapped.
double HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void TenMinutes(benchmark::State& state, bool keeping) {
    constexpr int kFrames = 30 * 60 * 10;
    double first = 0, peak = 0, slowestMs = 0;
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
        for (int f = 0; f < kFrames; ++f) {
            double start = ThreadMs();
            e.Step(1);
            slowestMs = std::max(slowestMs, ThreadMs() - start);
            double heap = HeapInUse();
            if (f == 0) first = peak = heap;
            peak = std::max(peak, heap);
        }
    }
    state.counters["heap_first_frame_MB"] = first / 1e6;
    state.counters["heap_peak_MB"] = peak / 1e6;
    state.counters["growth_MB"] = (peak - first) / 1e6;
    state.counters["slowest_frame_cpu_ms"] = slowestMs;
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
