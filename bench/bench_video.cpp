// Preparing a video as a game's first frame does: the longest main-thread frame from `Prepare`
// until the player is prepared (the file opens and its first picture decodes on a worker), beside
// the baseline of opening the same file and decoding its first picture on the calling thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/render/VideoPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kClip = std::string(GAMELAYER_SOURCE_DIR) + "/content/streaming/LoadingAnimation.mp4";

void BM_VideoPrepare_LongestFrame(benchmark::State& state) {
    engine::EngineOptions options;
    options.echoLog = false;
    engine::Engine e(options);
    double frames = 0;
    for (auto _ : state) {
        auto* player = engine::SceneObject::Create("Video")->AddComponent<engine::VideoPlayer>();
        player->SetPlayOnAwake(false);
        player->SetUrl(kClip);
        player->Prepare();
        double longest = 0;
        int steps = 0;
        while (!player->IsPrepared() && steps < 10000) {
            const auto begin = Clock::now();
            e.Step();
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - begin).count());
            ++steps;
            // Frames at a phone's pace would leave the worker more time; a short pause is enough.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (!player->IsPrepared()) {
            state.SkipWithError("the clip did not prepare");
            return;
        }
        state.SetIterationTime(longest);
        frames += steps;
        engine::Destroy(player->GetSceneObject());
        e.Step();
    }
    state.counters["frames_to_prepare"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VideoPrepare_LongestFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_VideoOpenAndFirstPicture_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        engine::MP4FrameReader reader(kClip);
        auto window = reader.ReadFrames(0, -1, 0);
        if (!reader.IsOpen() || !window.MoveNext()) {
            state.SkipWithError("the clip does not decode");
            return;
        }
        benchmark::DoNotOptimize(window.Pixels().data());
    }
}
BENCHMARK(BM_VideoOpenAndFirstPicture_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
