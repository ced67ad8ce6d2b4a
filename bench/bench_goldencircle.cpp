// The wall time of a scripted GoldenCircle play under the simulated clock: the chapter object
// from its template, set up as the chapter state does; intro, countdown and spendables panel;
// then the player aims at the oldest demon and fires every 0.25 s until the fifteenth kill.
#include <benchmark/benchmark.h>

#include "chapters/goldencircle/GoldenCircleConstants.h"
#include "chapters/goldencircle/GoldenCircleTemplates.h"
#include "chapters/goldencircle/tests/LaneChapterFixture.h"

namespace {

void BM_GoldenCirclePlay(benchmark::State& state) {
    double gameSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        chapters::test::LanePlay play;
        play.Build(&chapters::RegisterGoldenCircleTemplates, chapters::GoldenCircleConstants::TemplateKey,
                   chapters::GoldenCircleConstants::Id);
        const chapters::test::LaneOutcome out = chapters::test::Play(play, true, 600);
        gameSeconds = play.engine.GameTime();
        won += out.won ? 1 : 0;
        benchmark::DoNotOptimize(out.score);
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GoldenCirclePlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
