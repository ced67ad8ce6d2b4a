// The map wrapper over the map service stand-in: one `UpdateMap` whose load circle creates 2,000
// features (1,600 road segments of 200 named roads, 200 regions, 200 areas of water), styled,
// labelled by the road labeller, with every building cancelled. Each iteration starts from an
// emptied map; the emptying and the frame that frees it are not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/maps/MapData.h"
#include "engine/maps/MapsService.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/TextLabel3D.h"
#include "legacymap/map/MapCameraManager.h"
#include "legacymap/map/MapGroundManager.h"
#include "legacymap/map/MapLabel.h"
#include "legacymap/map/MapRoadLabeller.h"
#include "legacymap/map/MapStyleCollection.h"
#include "legacymap/map/MapWrapper.h"

namespace {

// Feature positions are offset from this origin, which the benchmark also gives the wrapper as its
// coordinates, so world position (0, 0, 0) falls among the features.
constexpr double kLat = 52.52, kLng = 13.405;
constexpr double kLatPerMetre = 1 / 111250.0, kLngPerMetre = 1 / 67879.4;

// Converts metre offsets linearly, with a separate factor per axis because a degree of longitude
// is shorter than one of latitude here. North goes into the first field, latitude, and east into
// the second.
engine::maps::GeoCoordinate At(double east, double north) {
    return {kLat + north * kLatPerMetre, kLng + east * kLngPerMetre};
}

// 2,000 features within 700 m of the coordinate.
std::shared_ptr<engine::maps::MapData> Features() {
    auto data = std::make_shared<engine::maps::MapData>();
    for (int r = 0; r < 200; ++r) {
        engine::maps::MapData::Road road{"Road " + std::to_string(r), {}};
        // Roads run west to east, 5 m apart: road 0 lies at -500 and road 199 at 495.
        const double north = -500 + 5.0 * r;
        for (int s = 0; s < 8; ++s) {
            const double east = -400 + 100.0 * s;
            // Each segment ends where the next begins, 100 m further east, and its midpoint is 2 m
            // north so the line bends.
            road.segments.push_back({At(east, north), At(east + 50, north + 2), At(east + 100, north)});
        }
        data->roads.push_back(std::move(road));
    }
    for (int i = 0; i < 200; ++i) {
        // Blocks fill 20 columns by 10 rows at 45 m spacing. For i = 37, column 17 and row 1 give
        // e = 315 and n = -405. The pond's triangle lies inside its 30 m block.
        const double e = -450 + 45.0 * (i % 20), n = -450 + 45.0 * (i / 20);
        data->regions.push_back({"Block " + std::to_string(i), {At(e, n), At(e + 30, n), At(e + 30, n + 30), At(e, n + 30)}});
        data->water.push_back({"Pond " + std::to_string(i), {At(e + 5, n + 5), At(e + 12, n + 5), At(e + 8, n + 12)}});
    }
    return data;
}

// Wires up the wrapper once, then repeats unload, frame step and reload off to one side with the
// timer paused, so that the timed part is a single UpdateMap back at the origin.
void BM_UpdateMapCreatingTwoThousandFeatures(benchmark::State& state) {
    engine::EngineOptions options;
    options.echoLog = false;
    engine::Engine e(options);
    engine::maps::MapsService::UseMapData(Features());

    engine::SceneObject* root = engine::SceneObject::Create("Map");
    auto* wrapper = root->AddComponent<legacymap::MapWrapper>();
    wrapper->_mapSegements = engine::SceneObject::Create("Segments");
    auto* camera = engine::SceneObject::Create("CameraRig")->AddComponent<legacymap::MapCameraManager>();
    camera->SetCamera(engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>());
    auto* labeller = engine::SceneObject::Create("Roads")->AddComponent<legacymap::MapRoadLabeller>();
    engine::SceneObject* templates = engine::SceneObject::Create("Templates");
    // The label is parented under this inactive object, so it serves as the labeller's template
    // without being active in the scene itself.
    templates->SetActive(false);
    engine::SceneObject* labelObject = engine::SceneObject::Create("Label");
    labelObject->GetTransform()->SetParent(templates->GetTransform(), false);
    auto* label = labelObject->AddComponent<legacymap::MapLabel>();
    label->_text = labelObject->AddComponent<engine::TextLabel3D>();
    labeller->_templateLabel = label;
    wrapper->_mapCameraManger = camera;
    wrapper->_roadLabeler = labeller;
    wrapper->_groundManager = engine::SceneObject::Create("Ground")->AddComponent<legacymap::MapGroundManager>();
    wrapper->_mapStyleCollection = std::make_shared<legacymap::MapStyleCollection>();
    wrapper->_mapStyleCollection->roadMaterial = engine::Material::Create("Standard");
    wrapper->_mapStyleCollection->roadBorderMaterial = engine::Material::Create("Standard");
    int created = 0;
    // The three handlers share one counter, so a run is checked by its total across segments,
    // regions and water.
    wrapper->OnCreateSegment += [&created](engine::SceneObject*) { ++created; };
    wrapper->OnCreateRegion += [&created](engine::SceneObject*) { ++created; };
    wrapper->OnCreateWater += [&created](engine::SceneObject*) { ++created; };
    wrapper->SetCoordinates(core::LatLng(kLat, kLng));
    wrapper->Setup();
    wrapper->Enable();

    for (auto _ : state) {
        state.PauseTiming();
        wrapper->UnloadMap();
        e.Step();
        wrapper->SetCenter({50000, 0, 0});  // nothing there
        wrapper->LoadMap();
        // Moving back without another load leaves the creation of the features to the timed
        // UpdateMap.
        wrapper->SetCenter({0, 0, 0});
        // Without this reset the count would add up over iterations, reaching 4000 after two, and
        // the check below would fail.
        created = 0;
        state.ResumeTiming();
        wrapper->UpdateMap();
        benchmark::DoNotOptimize(created);
    }
    // The counter holds the last iteration's total here: 1,600 + 200 + 200. Any other number marks
    // the run as an error, as its time would be for a different amount of work.
    if (created != 2000) state.SkipWithError(("created " + std::to_string(created) + " features").c_str());
}
BENCHMARK(BM_UpdateMapCreatingTwoThousandFeatures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
