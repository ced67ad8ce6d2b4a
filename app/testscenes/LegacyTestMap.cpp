/*
 * Assembles the street map's template and ties the map wrapper's life to the map view. The builder
 * hangs the managers and label parts under the view's own objects, passes them to the wrapper
 * through its fields and leaves wrapper and view in the owning component. At its start that
 * component subscribes the view to the wrapper before loading, and at its end it unsubscribes it.
 * In between, the late frame step compares the rig with the last position reported.
 */
#include "app/testscenes/LegacyTestMap.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/LocationService.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel3D.h"
#include "legacymap/map/MapCameraManager.h"
#include "legacymap/map/MapGroundManager.h"
#include "legacymap/map/MapLabel.h"
#include "legacymap/map/MapRoadLabeller.h"
#include "legacymap/map/MapStyleCollection.h"
#include "legacymap/map/MapViewManager.h"
#include "legacymap/map/MapWrapper.h"

namespace app::testscenes {

namespace {

engine::SceneObject* Child(engine::Transform* parent, const char* name) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    return object;
}

// The map view's template must be built first: the "Root" object, "MapsPlane" and the camera root
// used below come from it and are used without a null check.
void BuildTestMapView(engine::SceneObject& root) {
    legacymap::MapViewManager* map = legacymap::MapViewManager::BuildTemplate(root);
    engine::Transform* parts = root.GetTransform()->Find("Root");

    auto* camera = map->mapsCameraRoot.Get()->GetSceneObject()->AddComponent<legacymap::MapCameraManager>();
    camera->SetCamera(map->GetMapsCamera());
    auto* ground = parts->Find("MapsPlane")->GetSceneObject()->AddComponent<legacymap::MapGroundManager>();

    engine::SceneObject* labelTemplate = Child(parts, "RoadLabelTemplate");
    // The label object stays inactive because it serves only as the labeller's template.
    labelTemplate->SetActive(false);
    auto* label = labelTemplate->AddComponent<legacymap::MapLabel>();
    label->_text = labelTemplate->AddComponent<engine::TextLabel3D>();
    auto* labeller = Child(parts, "RoadLabels")->AddComponent<legacymap::MapRoadLabeller>();
    labeller->_templateLabel = label;

    engine::SceneObject* segments = Child(parts, "MapSegments");
    auto* wrapper = Child(parts, "MapWrapper")->AddComponent<legacymap::MapWrapper>();
    wrapper->_mapCameraManger = camera;
    wrapper->_mapStyleCollection = std::make_shared<legacymap::MapStyleCollection>();
    wrapper->_roadLabeler = labeller;
    wrapper->_mapSegements = segments;
    wrapper->_groundManager = ground;

    auto* owner = root.AddComponent<LegacyTestMap>();
    owner->Wrapper = wrapper;
    owner->MapView = map;
}

}  // namespace

void LegacyTestMap::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, &BuildTestMapView);
}

// The coordinates and all handlers are in place before Setup, Enable and Init run, so an event
// raised during those calls already reaches the map view.
void LegacyTestMap::WhenStarted() {
    legacymap::MapWrapper* wrapper = Wrapper.Get();
    legacymap::MapViewManager* map = MapView.Get();
    if (!wrapper || !map) return;
    const engine::LocationInfo fix = engine::Input::Location().LastData();
    wrapper->SetCoordinates(core::LatLng(fix.latitude, fix.longitude));
    wrapper->OnInit += engine::Bind(map, &legacymap::MapViewManager::DoMapLoadStarted);
    wrapper->OnInitDone += engine::Bind(map, &legacymap::MapViewManager::MapChunkLoaded);
    wrapper->OnLoadSection += engine::Bind(map, &legacymap::MapViewManager::DoMapSectionLoaded);
    wrapper->OnCreateSegment += engine::Bind(map, &legacymap::MapViewManager::DoSegmentCreate);
    wrapper->OnCreateRegion += engine::Bind(map, &legacymap::MapViewManager::DoRegionCreate);
    wrapper->OnErrorUnsupportedClientVersion +=
        engine::Bind(map, &legacymap::MapViewManager::DoErrorUnsupportedClientVersion);
    wrapper->Setup();
    wrapper->Enable();
    wrapper->Init();
    // Taken after Init, so the first late frame reports only a move made since the load was
    // started.
    if (engine::Transform* rig = map->mapsCameraRoot.Get()) _reportedRig = rig->Position();
}

void LegacyTestMap::WhenDestroyed() {
    legacymap::MapWrapper* wrapper = Wrapper.Get();
    legacymap::MapViewManager* map = MapView.Get();
    if (!wrapper || !map) return;
    for (auto* event : {&wrapper->OnInit, &wrapper->OnInitDone, &wrapper->OnLoadSection,
                        &wrapper->OnErrorUnsupportedClientVersion})
        event->RemoveAll(map);
    // These two stand apart from the loop because its braced list needs pointers of one single
    // type.
    wrapper->OnCreateSegment.RemoveAll(map);
    wrapper->OnCreateRegion.RemoveAll(map);
}

void LegacyTestMap::EachLateFrame() {
    legacymap::MapWrapper* wrapper = Wrapper.Get();
    legacymap::MapViewManager* map = MapView.Get();
    engine::Transform* rig = map ? map->mapsCameraRoot.Get() : nullptr;
    // An unmoved rig costs only this comparison. If it goes from x = 0 to x = 1 and stays there,
    // UpdatePosition is called in one frame and not in the next.
    if (!wrapper || !rig || rig->Position() == _reportedRig) return;
    _reportedRig = rig->Position();
    if (legacymap::MapCameraManager* camera = wrapper->GetCameraManager()) camera->UpdatePosition();
}

}  // namespace app::testscenes
