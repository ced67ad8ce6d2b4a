// The journal's refilter: 200 cards, alternating the collected filter and a search, per call.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "meta/ui/JournalUI.h"

namespace {

// Measures how long a journal takes to filter its cards again. One scene is built before the timed
// loop, with 200 cards under three kinds of title, half of them collected, and each iteration
// reuses it. An iteration sets the search text while the timer is paused, then applies the
// collected filter with the timer running.
engine::EngineOptions QuietJournalEngine() {
    engine::EngineOptions o;
    o.echoLog = false;
    return o;
}

struct JournalScene {
    engine::Engine e{QuietJournalEngine()};
    meta::JournalUI* journal = nullptr;

    JournalScene() {
        auto* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        journal = meta::JournalUI::Create(canvas->GetTransform());
        journal->Setup();
        for (int i = 0; i < 200; ++i) {
            meta::JournalCollectibleUI::Parameters p;
            p.Id = "collectible-" + std::to_string(i);
            p.Title = (i % 3 == 0 ? "Golden Eagle " : i % 3 == 1 ? "Snowy Owl " : "Red Fox ") + std::to_string(i);
            p.State = i % 2 == 0 ? meta::JournalCollectibleUI::ItemState::Collected
                                 : meta::JournalCollectibleUI::ItemState::Uncollected;
            journal->AddCollectible(p);
            if (i % 2 == 0) journal->SetCollected(p.Id, true, 1);
        }
    }
};

void BM_JournalRefilter200Cards(benchmark::State& state) {
    JournalScene scene;
    const char* searches[] = {"", "owl", "EAGLE 1", "zebra"};
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.journal->SearchInput()->SetTextWithoutNotify(searches[i % 4]);
        // The search changes on each call and this flag after four, so the pattern repeats every
        // eight calls: calls 0 to 3 search all cards, 4 to 7 run the same searches for collected
        // ones. Call 5 gives "owl" with the filter on.
        bool collectedOnly = (i / 4) % 2 == 1;
        ++i;
        state.ResumeTiming();
        scene.journal->ToggleFilterByCollected(collectedOnly);  // one refilter
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_JournalRefilter200Cards);

}  // namespace

BENCHMARK_MAIN();
