// A Bridge play at its peak at 30 fps: the chapter object as its template builds it, played by a
// signed-in player until the demons are at their cap and soldiers walk every lane, then 300
// frames (ten seconds of play: demons flying, circling and attacking, soldiers carrying and
// throwing rocks, the heroine walking the bridge, the level scrolling). Game-layer time per frame,
// fixed steps included.
#include <benchmark/benchmark.h>

#include <memory>

#include "chapters/bridge/BridgeDemonManager.h"
#include "chapters/bridge/BridgeGameManager.h"
#include "chapters/bridge/BridgeGameplay.h"
#include "chapters/bridge/BridgeMonkeySoldierManager.h"
#include "chapters/bridge/BridgeTemplates.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/game/tests/ChapterObjectPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/Prefs.h"

namespace {

struct BridgePeak : chapters::test::ChapterObjectPlay {
    chapters::BridgeGameplay* play = nullptr;

    BridgePeak() {
        SignIn();
        e->GetPrefs().SetString("BridgeGameplay_SpendablesTutorial_Shown", "True");
        chapters::RegisterBridgeTemplates();
        auto chapter = std::make_shared<chapters::TumbraDataCollectible>();
        chapter->Id = "b660c8f3-af9c-4633-abe8-834682972fc9";
        chapter->SpendablesRequired.Set(chapters::test::ChapterApp::FireballId(), 10);
        chapter->RostersPerLevel = {{"tb-shade", "tb-wisp"}};
        auto* manager = Make<chapters::BridgeGameManager>(chapters::BridgeChapterTemplate, chapter);
        play = manager->BridgeGameplayOf();
        Enter(*manager);
        // Until the demons are at their cap and soldiers are on the lanes.
        for (int i = 0; i < 30 * 120; ++i) {
            e->Step();
            if (play->demonManager->SpawnedInteractables().size() >= 8 &&
                play->monkeySoldierManager->SpawnedInteractables().size() >= 3)
                break;
        }
    }
};

void BM_BridgePlayAtItsPeak(benchmark::State& state) {
    auto peak = std::make_unique<BridgePeak>();
    for (auto _ : state) peak->e->Step();
    state.counters["demons"] = static_cast<double>(peak->play->demonManager->SpawnedInteractables().size());
    state.counters["soldiers"] = static_cast<double>(peak->play->monkeySoldierManager->SpawnedInteractables().size());
    state.counters["ended"] = peak->owner.outros.empty() ? 0 : 1;
}
BENCHMARK(BM_BridgePlayAtItsPeak)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
