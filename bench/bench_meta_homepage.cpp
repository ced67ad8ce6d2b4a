// The homepage journal: one `Render` of 200 tiles with the challenge banner, per call, on a page
// that already shows the previous render (so each call also destroys the tiles it replaces).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/ui/HomepageUI.h"

namespace {

engine::EngineOptions Quiet() {
    engine::EngineOptions o;
    o.echoLog = false;
    return o;
}

meta::HomepageUI::Parameters TwoHundredTiles() {
    meta::HomepageUI::Parameters p;
    p.GameId = "game";
    p.CoinCount = 1234;
    for (int i = 0; i < 200; ++i)
        p.Collectibles.push_back(
            {"id" + std::to_string(i), "Collectible Number " + std::to_string(i), nullptr, "", i % 5 - 1, i % 4 == 3});
    using engine::compat::DateTime;
    p.Challenge = meta::JournalChallengesButtonUI::Parameters{
        DateTime::FromParts(2030, 6, 1, 13, 0, 0, 0, engine::compat::DateTimeKind::Local),
        DateTime::FromParts(2099, 12, 31, 23, 59, 59, 0, engine::compat::DateTimeKind::Utc), "Summer Hunt"};
    return p;
}

void BM_HomepageRender200TilesWithBanner(benchmark::State& state) {
    engine::Engine e{Quiet()};
    auto* page = meta::HomepageUI::Create(
        engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform());
    page->Setup();
    page->Show();
    const meta::HomepageUI::Parameters parameters = TwoHundredTiles();
    page->Render(parameters);
    for (auto _ : state) {
        page->Render(parameters);
        // The replaced tiles are freed at the end of the frame, as in the game.
        e.Step();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_HomepageRender200TilesWithBanner)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
