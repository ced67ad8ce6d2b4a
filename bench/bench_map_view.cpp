// One frame of a shown map view: 100 pindrops (50 of them recently entered, so their fills
// drain), 500 road labels of the map view's labeller turning with the map camera, and a finger
// dragging the view.
#include <benchmark/benchmark.h>

#include <string>

#include "backend/legacy/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/maps/MapTypes.h"
#include "engine/maps/MapsService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel3D.h"
#include "legacymap/map/MapViewManager.h"
#include "legacymap/map/ZarvoCoreLabel.h"
#include "legacymap/map/ZarvoCoreRoadLabeller.h"

namespace {

void BM_ShownMapViewFrame(benchmark::State& state) {
    engine::EngineOptions options;
    options.echoLog = false;
    engine::Engine e(options);
    engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>()->SetAuthToken("token");
    engine::SceneObject* mapRoot = engine::SceneObject::Create("Map");
    mapRoot->AddComponent<engine::maps::MapsService>()->InitFloatingOrigin({52.52, 13.405});
    legacymap::MapViewManager::RegisterTemplate();
    auto* map = e.GetTemplates().Instantiate(legacymap::MapViewManager::TemplateName)
                    ->GetComponent<legacymap::MapViewManager>();
    engine::SceneObject* pindrop = legacymap::MapViewManager::BuildPindropTemplate(nullptr);
    e.Step(1);
    map->ShowMap();

    for (int i = 0; i < 100; ++i) {
        const std::string key = "place-" + std::to_string(i);
        const core::LatLng at(52.52 + 0.0004 * (i / 10 - 5), 13.405 + 0.0006 * (i % 10 - 5));
        legacymap::PlayableLocation place{key, at, ""};
        map->AddPlayableLocation(&place);
        map->AddPindrop(at, *pindrop, key);
        if (i % 2 == 0) {
            map->CheckEnterPlayableLocation(key);
            map->StartPlayableLocationTimeout();
        }
    }

    engine::SceneObject* canvasObject = engine::SceneObject::Create("Labels");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::SceneObject* labelTemplate = engine::SceneObject::Create("LabelTemplate");
    labelTemplate->SetActive(false);
    labelTemplate->AddComponent<engine::CanvasGroup>();
    auto* label = labelTemplate->AddComponent<legacymap::ZarvoCoreLabel>();
    label->TextPro = labelTemplate->AddComponent<engine::TextLabel3D>();
    label->TurnOnly = true;
    auto* labeller = engine::SceneObject::Create("Roads")->AddComponent<legacymap::ZarvoCoreRoadLabeller>();
    labeller->Canvas = canvas;
    labeller->LabelTemplate = label;
    for (int r = 0; r < 500; ++r) {
        engine::SceneObject* piece = engine::SceneObject::Create("Segment");
        piece->GetTransform()->SetPosition({static_cast<float>(r % 25) * 40 - 500, 0, static_cast<float>(r / 25) * 40 - 400});
        engine::maps::Segment segment;
        segment.Metadata.Name = "Road " + std::to_string(r);
        segment.Lines.push_back(engine::maps::Line{{{0, 0}, {10, 5}, {20, 0}}});
        labeller->NameRoad(piece, segment);
    }
    e.Step(60);  // the labels find the map camera, the pindrops have grown

    engine::InputInjector::TouchDown(0, {540, 900});
    e.Step(1);
    float x = 540;
    for (auto _ : state) {
        x = x > 700 ? 400 : x + 3;
        engine::InputInjector::TouchMove(0, {x, 900});
        e.Step(1);
        map->mapsCameraRoot.Get()->Rotate({0, 0.5f, 0}, engine::Space::World);
    }
    state.counters["pindrops"] = static_cast<double>(map->pindrops().size());
    state.counters["recent"] = static_cast<double>(map->recentActivatedPlayableLocations().size());
    state.counters["labels"] = labeller->GetRoadsCount();
}
BENCHMARK(BM_ShownMapViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
