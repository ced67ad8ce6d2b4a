// One running runner game at full content: ten segments of ten rows with obstacles and coins, the
// coin magnet on, a swipe every second. Game-layer time per frame, fixed steps included. The
// second benchmark is the whole scene: the theme's scenery with its day-night cycle, an attacking
// villain, and the scene's own display on a canvas.
#include <benchmark/benchmark.h>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Material.h"
#include "runner/content/SceneryAndVillainTemplates.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/scenery/DayNightCycle.h"
#include "runner/scene/DashvaleScene.h"
#include "runner/scenery/EnvironmentSpawner.h"
#include "runner/tests/RunScene.h"
#include "runner/villain/RickshawVillain.h"

namespace {

// A villain of the run's controller, placed as the controller places one; its template's object.
engine::SceneObject* StartVillain(runnertest::RunScene& scene, bool& defeated) {
    engine::SceneObject* o = engine::InstantiateTemplate("DashvaleRickshawVillain", scene.game->GetTransform()->Parent());
    auto* villain = o->GetComponentInChildren<runner::RickshawVillain>(true);
    villain->Init(scene.game);
    villain->OnDefeated += [&defeated] { defeated = true; };
    return o;
}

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

void BM_RunnerWholeSceneFrame(benchmark::State& state) {
    runnertest::RunScene scene;
    runner::RegisterSceneryAndVillainTemplates();
    scene.data->ObstaclesTrackSegments = {runnertest::Segment("obstacles", 10, {"Rock", "Coins", ""})};
    scene.data->MaxLives = 1000000;
    if (!scene.StartRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    scene.game->Lives = 1000000;
    // From here on the run reports to the scene's display instead of the recording one.
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    scene.game->_uiController = runner::DashvaleScene::BuildDisplay(canvas->GetTransform());

    runner::DashvaleEnvironmentData theme;
    runner::DashvaleEnvironmentData::ThemeAssetsGroup houses;
    houses.Templates = {"DashvaleSceneryHouse", "DashvaleSceneryTree"};
    houses.ChildTemplates = {"DashvaleSceneryLantern"};
    runner::DashvaleEnvironmentData::ThemeAssetsGroup stalls;
    stalls.Templates = {"DashvaleSceneryMarketStall"};
    stalls.DistanceBetweenTemplates = {6, 8};
    theme.AssetsGroups = {houses, stalls};
    engine::SceneObject* environment = engine::InstantiateTemplate("DashvaleEnvironment");
    auto* spawner = environment->GetComponentInChildren<runner::EnvironmentSpawner>();
    spawner->Init(theme);
    std::vector<std::shared_ptr<engine::Material>> day, night;
    for (int i = 0; i < 8; ++i) {
        day.push_back(engine::Material::Create("Standard"));
        day.back()->SetColor(engine::Color(1, 1, 1, 1));
        night.push_back(engine::Material::Create("Standard"));
        night.back()->SetColor(engine::Color(0.1f, 0.1f, 0.3f, 1));
    }
    auto* cycle = environment->GetComponent<runner::DayNightCycle>();
    cycle->Init(day, night, nullptr, nullptr, nullptr, nullptr, 10, true);
    cycle->StartCycle();

    scene.engine.Step(30);  // past the speed-up to running
    spawner->SetMoveSpeed(scene.game->TrackSpeed);
    bool defeated = false;
    engine::SceneObject* villain = StartVillain(scene, defeated);
    for (auto _ : state) {
        scene.engine.Step(1);
        if (defeated) {
            engine::Destroy(villain);
            defeated = false;
            villain = StartVillain(scene, defeated);
        }
    }
    state.counters["scenery"] = static_cast<double>(spawner->Segments().size());
}
BENCHMARK(BM_RunnerWholeSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
