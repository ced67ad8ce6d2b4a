// One running runner game at full content: ten segments of ten rows with obstacles and coins, the
// coin magnet on, a swipe every second. Game-layer time per frame, fixed steps included.
#include <benchmark/benchmark.h>

#include "runner/tests/RunScene.h"

namespace {

void BM_RunnerRunningFrame(benchmark::State& state) {
    runnertest::RunScene scene;
    scene.data->ObstaclesTrackSegments = {runnertest::Segment("obstacles", 10, {"Rock", "Coins", ""})};
    scene.data->CoinsTrackSegments = {runnertest::Segment("coins", 10, {"Coins", "Coins", "Coins"})};
    scene.data->MaxLives = 1000000;
    scene.magnet->Duration = 1e9f;
    if (!scene.StartRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    scene.game->Lives = 1000000;
    scene.magnet->Use();
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            if ((frame / 30) % 2)
                scene.player->DoSwipeLeft();
            else
                scene.player->DoSwipeRight();
        }
        scene.engine.Step(1);
    }
    state.counters["segments"] = static_cast<double>(scene.track->Segments().size());
}
BENCHMARK(BM_RunnerRunningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
