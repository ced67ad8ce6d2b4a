// One frame of a shown map view (and the frames of many map labels below): 100 pindrops (50 of them recently entered, so their fills
// drain), 500 road labels of the map view's labeller turning with the map camera, and a finger
// dragging the view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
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

// Times engine steps while a map view is shown, in three benchmarks. The first builds one scene of
// pindrops and road labels, then moves an injected touch and turns the camera root around its
// steps. The other two share a scene that holds only labels and step it until the labels have
// their camera: one reports the step in which that happens, the other the steps after it. Both
// scenes create the maps service and set its origin before the view is instantiated, and step once
// before showing the map.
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
        // A grid of 10 by 10 around the floating origin, a row per ten places. Place 0 lies at
        // 52.518, 13.402 and place 99 at 52.5216, 13.4074.
        const core::LatLng at(52.52 + 0.0004 * (i / 10 - 5), 13.405 + 0.0006 * (i % 10 - 5));
        legacymap::PlayableLocation place{key, at, ""};
        map->AddPlayableLocation(&place);
        map->AddPindrop(at, *pindrop, key);
        // Even indices only, which makes 50 of the 100 places entered. The "recent" counter tells
        // how many are still listed when the loop ends.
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
        // Road pieces stand 40 units apart in 25 columns and 20 rows: piece 0 at x -500, z -400
        // and piece 499 at x 460, z 360. The row must come from the integer division before the
        // cast, or the pieces of a row would drift along z.
        piece->GetTransform()->SetPosition({static_cast<float>(r % 25) * 40 - 500, 0, static_cast<float>(r / 25) * 40 - 400});
        engine::maps::Segment segment;
        segment.Metadata.Name = "Road " + std::to_string(r);
        segment.Lines.push_back(engine::maps::Line{{{0, 0}, {10, 5}, {20, 0}}});
        labeller->NameRoad(piece, segment);
    }
    e.Step(60);  // the labels find the map camera, the pindrops have grown

    // The finger goes down once and is stepped on its own before the loop, so the moves below
    // continue one touch that is never lifted.
    engine::InputInjector::TouchDown(0, {540, 900});
    e.Step(1);
    float x = 540;
    for (auto _ : state) {
        // Keeps the drag on the screen for any number of iterations. From 540 the finger moves 3
        // units a frame up to 702, jumps back to 400, and from then on repeats a cycle of 102
        // frames between 400 and 703.
        x = x > 700 ? 400 : x + 3;
        engine::InputInjector::TouchMove(0, {x, 900});
        e.Step(1);
        // Turned after the step, so the next step meets a camera root with a new heading and the
        // labels have turning to do. The call is inside the timed loop and counts towards the
        // frame.
        map->mapsCameraRoot.Get()->Rotate({0, 0.5f, 0}, engine::Space::World);
    }
    state.counters["pindrops"] = static_cast<double>(map->pindrops().size());
    state.counters["recent"] = static_cast<double>(map->recentActivatedPlayableLocations().size());
    state.counters["labels"] = labeller->GetRoadsCount();
}
BENCHMARK(BM_ShownMapViewFrame)->Unit(benchmark::kMicrosecond);

// A shown map view with `labels` map labels made in one frame: LabelStart times the frame a second
// later in which every label finds the map camera; Tracking (the baseline) a later frame in which
// they all turn with it.
struct LabelScene {
    // The engine is the first member, so it exists before the constructor body creates any scene
    // object and is destroyed after the label list. The lambda runs at once to hand it finished
    // options.
    engine::Engine e{[] {
        engine::EngineOptions options;
        options.echoLog = false;
        return options;
    }()};
    std::vector<legacymap::ZarvoCoreLabel*> labels;

    explicit LabelScene(int count) {
        engine::SceneObject::Create("Map")->AddComponent<engine::maps::MapsService>()->InitFloatingOrigin({52.52, 13.405});
        legacymap::MapViewManager::RegisterTemplate();
        auto* map = e.GetTemplates().Instantiate(legacymap::MapViewManager::TemplateName)
                        ->GetComponent<legacymap::MapViewManager>();
        e.Step(1);
        map->ShowMap();
        engine::SceneObject* canvas = engine::SceneObject::Create("Labels");
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("Label");
            o->GetTransform()->SetParent(canvas->GetTransform(), false);
            o->AddComponent<engine::CanvasGroup>();
            auto* label = o->AddComponent<legacymap::ZarvoCoreLabel>();
            engine::SceneObject* text = engine::SceneObject::Create("Text");
            text->GetTransform()->SetParent(o->GetTransform(), false);
            label->TextPro = text->AddComponent<engine::TextLabel3D>();
            label->TurnOnly = true;
            label->SetText("Road " + std::to_string(i));
            labels.push_back(label);
        }
    }
    // Looks at the first and last label made and takes them to stand for those between. The list
    // must not be empty, so the scene needs a count of at least 1.
    bool Tracking() const { return labels.front()->mapsCamera && labels.back()->mapsCamera; }
};

void BM_MapLabels_LabelStartFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A label goes from no camera to having one during these steps, so each iteration needs a
        // fresh scene. Manual timing keeps its construction out of the result.
        LabelScene scene(count);
        double seconds = 0;
        for (int frame = 0; frame < 200 && !scene.Tracking(); ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            scene.e.Step(1);
            // Overwritten on every pass, so the value left when the loop ends belongs to the last
            // step alone, not to the wait before it.
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        if (!scene.Tracking()) {
            state.SkipWithError("the labels never found the map camera");
            return;
        }
        state.SetIterationTime(seconds);  // the frame in which they found it
    }
    state.counters["labels"] = count;
}
// The iteration count is fixed because only one step per scene is reported as time. Left to
// choose, the library would keep building scenes of up to 4000 labels until those short times
// added up.
BENCHMARK(BM_MapLabels_LabelStartFrame)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_MapLabels_TrackingFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    LabelScene scene(count);
    // This wait runs before the timed loop, so the step in which the labels find the camera stays
    // out of the baseline.
    for (int frame = 0; frame < 200 && !scene.Tracking(); ++frame) scene.e.Step(1);
    for (auto _ : state) scene.e.Step(1);
    state.counters["labels"] = count;
}
BENCHMARK(BM_MapLabels_TrackingFrame)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
