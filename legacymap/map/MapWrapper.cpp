/*
 * Connects the map service to the scene. `Init` or `LoadMap` creates the service, gives it the
 * stored coordinate as its origin and asks for the features around the centre, so the coordinate
 * has to be set before either call. The service's events come back through the private handlers,
 * which pass new objects to the road labeller and to the public delegates. Camera movement only
 * shifts `_center`; the fixed step compares that with the place of the last load and starts the
 * next one. Unloading destroys the service together with the object it sits on, and a later load
 * builds both roles anew.
 */
#include "legacymap/map/MapWrapper.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/maps/MapsService.h"
#include "engine/maps/PlayableLocationsService.h"
#include "engine/maps/TangentPlane.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "host/log/DeveloperLog.h"
#include "legacymap/map/MapCameraManager.h"
#include "legacymap/map/MapGroundManager.h"
#include "legacymap/map/MapRoadLabeller.h"
#include "legacymap/map/MapServiceSupport.h"
#include "legacymap/map/MapStyleCollection.h"

namespace legacymap {

using engine::maps::MapsService;

MapWrapper::MapWrapper() : _apiKey(mapservice::LocalApiKey()) {}

// A missing labeller, camera manager or ground manager is logged and skipped, so the remaining
// parts are still set up.
void MapWrapper::Setup() {
    ComponentSetup::Setup();
    SetupStyles();
    if (_roadLabeler) {
        engine::Camera* camera = _mapCameraManger ? _mapCameraManger->GetCamera() : nullptr;
        // Assigned before the labeller's own `Setup`, so the transform is already in place when
        // that runs.
        _roadLabeler->FaceTransform = camera ? camera->GetTransform() : nullptr;
        _roadLabeler->Setup();
    } else {
        host::DeveloperLog::LogError("MapWrapper: no road labeller is set", GetSceneObject());
    }
    if (_mapCameraManger) {
        // Bound before the manager's `Setup`, so a position update raised during it already
        // reaches `OnCameraUpdatePosition`.
        _mapCameraManger->OnUpdatePosition = engine::Bind(this, &MapWrapper::OnCameraUpdatePosition);
        _mapCameraManger->Setup();
    } else {
        host::DeveloperLog::LogError("MapWrapper: no map camera manager is set", GetSceneObject());
    }
    if (_groundManager)
        _groundManager->Setup();
    else
        host::DeveloperLog::LogError("MapWrapper: no ground manager is set", GetSceneObject());
}

// The references to the labeller and both managers are dropped, so they must be assigned again
// before another `Setup`. The style collection and the segments root are kept.
void MapWrapper::Cleanup() {
    ComponentSetup::Cleanup();
    CleanupStyles();
    CleanupMapService();
    _roadLabeler = nullptr;
    // The delegate is bound to this object, so it is cleared while the manager can still be
    // reached.
    if (_mapCameraManger) _mapCameraManger->OnUpdatePosition = nullptr;
    _mapCameraManger = nullptr;
    _groundManager = nullptr;
}

// The styles are copied here and handed to the service on every load; a collection assigned later
// has no effect until this runs again.
void MapWrapper::SetupStyles() {
    if (_mapStyleCollection)
        _renderingStyles = _mapStyleCollection->GetMapStyle();
    else
        host::DeveloperLog::LogError("MapWrapper: no map style collection is set", GetSceneObject());
}

void MapWrapper::CleanupStyles() { _renderingStyles = {}; }

void MapWrapper::SetupMapService() {
    // `Init` and `LoadMap` both come through here, so an existing service is kept and its handlers
    // are not subscribed twice. It also means that a key set later is passed on only once the
    // service has been cleaned up and created again.
    if (_mapsService) return;
    if (!_mapSegements) {
        host::DeveloperLog::LogError("MapWrapper: no map segments root is set", GetSceneObject());
        return;
    }
    MapsService* service = mapservice::AddMapsService(*_mapSegements, _apiKey);
    _mapsService = service;
    engine::maps::MapEvents& events = service->Events;
    events.LoadError += engine::Bind(this, &MapWrapper::OnMapLoadError);
    events.Loaded += engine::Bind(this, &MapWrapper::LoadSection);
    events.SegmentCreated += engine::Bind(this, &MapWrapper::OnSegmentCreated);
    events.RegionCreated += engine::Bind(this, &MapWrapper::OnRegionCreated);
    events.AreaWaterCreated += engine::Bind(this, &MapWrapper::OnWaterCreated);
    events.WillCreateModeledStructure += engine::Bind(this, &MapWrapper::CancelStructure);
    events.WillCreateExtrudedStructure += engine::Bind(this, &MapWrapper::CancelStructure);
    _playableLocationsService = _mapSegements->AddComponent<engine::maps::PlayableLocationsService>();
}

// Mirrors `SetupMapService`: a handler added there needs its removal here. Each removal builds a
// new `Bind`, so it relies on two binds of the same object and method comparing equal.
void MapWrapper::CleanupMapService() {
    if (_playableLocationsService) engine::Destroy(_playableLocationsService.Get());
    _playableLocationsService = nullptr;
    if (!_mapsService) return;
    engine::maps::MapEvents& events = _mapsService->Events;
    events.LoadError -= engine::Bind(this, &MapWrapper::OnMapLoadError);
    events.Loaded -= engine::Bind(this, &MapWrapper::LoadSection);
    events.SegmentCreated -= engine::Bind(this, &MapWrapper::OnSegmentCreated);
    events.RegionCreated -= engine::Bind(this, &MapWrapper::OnRegionCreated);
    events.AreaWaterCreated -= engine::Bind(this, &MapWrapper::OnWaterCreated);
    events.WillCreateModeledStructure -= engine::Bind(this, &MapWrapper::CancelStructure);
    events.WillCreateExtrudedStructure -= engine::Bind(this, &MapWrapper::CancelStructure);
    engine::Destroy(_mapsService.Get());
    _mapsService = nullptr;
}

void MapWrapper::LoadMapService() {
    if (_mapsService) _mapsService->InitFloatingOrigin(mapservice::ToGeo(_latLng));
}

// Clearing the flag lets `OnInitDone` fire again after the next loaded section, which `LoadMap`
// does not do. `OnInit` runs before the origin is set and the region built, so a listener can
// still change the coordinate or the radius.
void MapWrapper::Init() {
    isInitDone = false;
    if (OnInit) OnInit();
    SetupMapService();
    LoadMapService();
    UpdateMap();
}

void MapWrapper::LoadMap() {
    SetupMapService();
    LoadMapService();
    UpdateMap();
}

void MapWrapper::UpdateMap() {
    // Recorded even without a service, since `IsWithinUpdateThreshold` measures the next move from
    // this point.
    _lastUpdateMapPosition = GetCenterInWorldPosition();
    if (_mapsService) {
        engine::maps::MapLoadRegion region = _mapsService->MakeMapLoadRegion();
        region.AddCircle(_center, _radius);
        region.Load(_renderingStyles);
        region.UnloadOutside();
    }
    if (_roadLabeler) _roadLabeler->RemoveRoadsOutside(_center, _radius);
    if (OnUpdateMap) OnUpdateMap();
}

// `SetCoordinates` only stores the value; this call carries it to a running service as a moved
// origin. It requests no load itself.
void MapWrapper::UpdateLatLng() {
    if (_mapsService) _mapsService->MoveFloatingOrigin(mapservice::ToGeo(_latLng));
}

void MapWrapper::UnloadMap() {
    // The service is a component of the segments root, so it is unsubscribed and destroyed before
    // that root is replaced.
    CleanupMapService();
    UnloadMapSegmensts();
    if (_roadLabeler) _roadLabeler->RemoveRoadsOutside(_center, 0);
}

// Drops all loaded map objects at once by destroying their root and putting an empty one in its
// place. Name, parent, position and rotation are carried over; the service is not, and
// `SetupMapService` adds it to the new root.
void MapWrapper::UnloadMapSegmensts() {
    if (!_mapSegements) return;
    engine::Transform* old = _mapSegements->GetTransform();
    engine::SceneObject* fresh = engine::SceneObject::Create(_mapSegements->Name());
    fresh->GetTransform()->SetParent(old->Parent(), false);
    // Set after parenting because these are world values, and read from the old root before it is
    // destroyed.
    fresh->GetTransform()->SetPositionAndRotation(old->Position(), old->Rotation());
    engine::Destroy(_mapSegements.Get());
    _mapSegements = fresh;
}

void MapWrapper::UnloadMapAssets(float ageInSeconds) {
    if (_mapsService) _mapsService->UnloadUnused(ageInSeconds);
}

void MapWrapper::Enable() {
    ComponentSetup::Enable();
    EnableCameraManager();
    EnableRoads();
    EnableGround();
}

// Disabling unloads the map, while `Enable` only switches the managers back on. The owner has to
// call `Init` or `LoadMap` to see a map again.
void MapWrapper::Disable() {
    ComponentSetup::Disable();
    UnloadMap();
    DisableCameraManager();
    DisableRoads();
    DisableGround();
}

void MapWrapper::EnableCameraManager() {
    if (_mapCameraManger) _mapCameraManger->Enable();
}
void MapWrapper::DisableCameraManager() {
    if (_mapCameraManger) _mapCameraManger->Disable();
}
void MapWrapper::EnableGround() {
    if (_groundManager) _groundManager->Enable();
}
void MapWrapper::DisableGround() {
    if (_groundManager) _groundManager->Disable();
}
void MapWrapper::EnableRoads() {
    if (_roadLabeler) _roadLabeler->Enable();
}
void MapWrapper::DisableRoads() {
    if (_roadLabeler) _roadLabeler->Disable();
}

MapCameraManager* MapWrapper::GetCameraManager() const { return _mapCameraManger.Get(); }
MapGroundManager* MapWrapper::GetGroundManager() const { return _groundManager.Get(); }
MapRoadLabeller* MapWrapper::GetRoadLabeller() const { return _roadLabeler.Get(); }
engine::maps::MapsService* MapWrapper::GetMapsService() const { return _mapsService.Get(); }
engine::maps::PlayableLocationsService* MapWrapper::GetPlayableLocationsService() const {
    return _playableLocationsService.Get();
}

void MapWrapper::EachFixedStep() {
    // Nothing to reload before the first load made the service.
    if (_mapsService && IsWithinUpdateThreshold()) UpdateMap();
}

// True once the centre has moved farther than the threshold, despite the name. Height is ignored.
// With the last load at (0, 0), a centre at x 180, z 240 is exactly 300 away and gives false; x
// 200, z 240 is about 312 away and gives true.
bool MapWrapper::IsWithinUpdateThreshold() const {
    const engine::Vector3 center = GetCenterInWorldPosition();
    return std::hypot(center.x - _lastUpdateMapPosition.x, center.z - _lastUpdateMapPosition.z) > _updateTheshold;
}

engine::Vector3 MapWrapper::GetCoordinatesInWorldPosition() const { return LatLngToWorldPosition(_latLng); }

// Before the service exists the conversion is the one it will have: the plane at the coordinate.
engine::Vector3 MapWrapper::LatLngToWorldPosition(const core::LatLng& latLng) const {
    if (_mapsService) return _mapsService->FromLatLngToVector3(mapservice::ToGeo(latLng));
    double east = 0, north = 0;
    engine::maps::TangentPlane(mapservice::ToGeo(_latLng)).ToPlane(mapservice::ToGeo(latLng), east, north);
    // East becomes x and north becomes z, at height zero. The offset is worked out in double and
    // narrowed only here, so short distances keep their precision.
    return {static_cast<float>(east), 0, static_cast<float>(north)};
}

core::LatLng MapWrapper::WorldPositionToLatLng(const engine::Vector3& position) const {
    if (_mapsService) return mapservice::ToLatLng(_mapsService->FromVector3ToLatLng(position));
    return mapservice::ToLatLng(engine::maps::TangentPlane(mapservice::ToGeo(_latLng)).FromPlane(position.x, position.z));
}

engine::Vector3 MapWrapper::GetCenterInWorldPosition() const { return _center + GetTransform()->Position(); }

core::LatLng MapWrapper::GetCenterInLatLng() const { return WorldPositionToLatLng(GetCenterInWorldPosition()); }

// Stores an offset from the map's own coordinate, not a world position. If that coordinate stands
// at x 50 and the target at x 350, `_center.x` becomes 300 wherever the floating origin lies.
void MapWrapper::SetCenterFromCoordinates(const core::LatLng& latLng) {
    _center = LatLngToWorldPosition(latLng) - LatLngToWorldPosition(_latLng);
}

engine::Vector3 MapWrapper::GetCameraInWorldPosition() const {
    return _mapCameraManger ? _mapCameraManger->GetPosition() : engine::Vector3();
}

core::LatLng MapWrapper::GetCameraInLatLng() const { return WorldPositionToLatLng(GetCameraInWorldPosition()); }

void MapWrapper::MoveToTweenCamera(const engine::Vector3& position) {
    if (_mapCameraManger) _mapCameraManger->MoveToTween(position);
}

void MapWrapper::MoveCamera(const engine::Vector3& position) {
    if (_mapCameraManger) _mapCameraManger->MoveTo(position);
}

engine::Ray MapWrapper::CameraScreenPointToRay(const engine::Vector2& screenPoint) const {
    engine::Camera* camera = _mapCameraManger ? _mapCameraManger->GetCamera() : nullptr;
    if (!camera) {
        host::DeveloperLog::LogError("MapWrapper: no map camera to cast from", GetSceneObject());
        return {};
    }
    return camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0));
}

// The ray passes through everything and only hits on the ground object count, so pins or roads in
// front of it do not block the result. Callers must check for infinity, which is also returned
// when the ground or the camera is absent.
engine::Vector3 MapWrapper::CameraScreenPointToWorldPoint(const engine::Vector2& screenPoint) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Vector3 result(inf, inf, inf);
    engine::SceneObject* ground = _groundManager ? _groundManager->GetGround() : nullptr;
    if (!ground || !_mapCameraManger || !_mapCameraManger->GetCamera()) return result;
    const auto hits = engine::Physics::RaycastAll(CameraScreenPointToRay(screenPoint), engine::Mathf::Infinity,
                                                  engine::Physics::AllLayers);
    for (const engine::RaycastHit& hit : hits)
        if (hit.collider && hit.collider->GetSceneObject() == ground) result = hit.point;
    return result;
}

void MapWrapper::ErrorUnsupportedClientVersion() {
    if (OnErrorUnsupportedClientVersion) OnErrorUnsupportedClientVersion();
}

void MapWrapper::InitDone() {
    if (isInitDone) return;
    // Set before the delegate runs, so a listener that calls `Init` again keeps the cleared flag
    // and gets its own completion.
    isInitDone = true;
    if (OnInitDone) OnInitDone();
}

void MapWrapper::CreateRoad(engine::SceneObject* roadObject, const engine::maps::Segment& segment) {
    if (_roadLabeler) _roadLabeler->AddRoadSegment(roadObject, segment);
}

void MapWrapper::OnMapLoadError(engine::maps::MapLoadErrorArgs& args) {
    if (mapservice::HandleLoadError(args, GetSceneObject())) ErrorUnsupportedClientVersion();
}

// Runs for every loaded event, but `InitDone` lets only the first after an `Init` through.
// Listeners hear of the section before they hear that initialisation is done.
void MapWrapper::LoadSection(const engine::maps::MapLoadedArgs&) {
    if (OnLoadSection) OnLoadSection();
    InitDone();
}

void MapWrapper::OnSegmentCreated(const engine::maps::SegmentCreatedArgs& args) {
    // The labeller receives the segment before outside listeners can change or destroy the object.
    CreateRoad(args.GameObject, args.MapFeature);
    if (OnCreateSegment) OnCreateSegment(args.GameObject);
}

void MapWrapper::OnRegionCreated(const engine::maps::AreaCreatedArgs& args) {
    if (OnCreateRegion) OnCreateRegion(args.GameObject);
}

void MapWrapper::OnWaterCreated(const engine::maps::AreaCreatedArgs& args) {
    if (OnCreateWater) OnCreateWater(args.GameObject);
}

// Buildings never appear on this map.
void MapWrapper::CancelStructure(engine::maps::WillCreateStructureArgs& args) { args.Cancel = true; }

void MapWrapper::OnCameraUpdatePosition() {
    if (!_mapCameraManger) return;
    const engine::Vector3 position = _mapCameraManger->GetPosition();
    // The trip through a coordinate turns the camera's world position into the offset `_center`
    // holds. No load starts here; `EachFixedStep` notices the shift.
    SetCenterFromCoordinates(WorldPositionToLatLng(position));
    if (_groundManager) _groundManager->SetPosition(position);
}

}  // namespace legacymap
