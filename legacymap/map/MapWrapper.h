#pragma once
#include <memory>
#include <string>

#include "core/ComponentSetup.h"
#include "core/LatLng.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/maps/MapTypes.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}
namespace engine::maps {
class MapsService;
class PlayableLocationsService;
}  // namespace engine::maps

namespace legacymap {

class MapCameraManager;
class MapGroundManager;
class MapRoadLabeller;
class MapStyleCollection;

// Puts a street map around a coordinate into the scene through the map service: keeps the
// service's floating origin at the coordinate, loads the features inside a circle around the view
// centre, reloads when the centre has moved far enough, styles what it loads, suppresses every
// building, labels the roads and moves the map camera and the ground through their managers.
// Driven by its owner: the coordinate and key, `Setup`, `Init`, enable and disable.
class MapWrapper : public core::ComponentSetup {
public:
    static constexpr float _updateTheshold = 300;

    MapWrapper();

    // --- set on the scene object ---
    engine::Ref<MapCameraManager> _mapCameraManger;
    std::shared_ptr<MapStyleCollection> _mapStyleCollection;
    engine::Ref<MapRoadLabeller> _roadLabeler;
    engine::Ref<engine::SceneObject> _mapSegements;
    engine::Ref<MapGroundManager> _groundManager;
    float _radius = 1000;

    bool isInitDone = false;

    engine::Delegate<void()> OnInit;
    engine::Delegate<void()> OnInitDone;
    engine::Delegate<void()> OnLoadSection;
    engine::Delegate<void()> OnUpdateMap;
    engine::Delegate<void()> OnErrorUnsupportedClientVersion;
    engine::Delegate<void(engine::SceneObject*)> OnCreateSegment;
    engine::Delegate<void(engine::SceneObject*)> OnCreateRegion;
    engine::Delegate<void(engine::SceneObject*)> OnCreateWater;

    // The map service's key: from the untracked local settings by default, never logged.
    const std::string& apiKey() const { return _apiKey; }
    void SetApiKey(std::string key) { _apiKey = std::move(key); }

    void Enable() override;
    void Disable() override;
    void Cleanup() override;
    void Setup() override;
    virtual void CleanupMapService();
    virtual void SetupMapService();
    virtual void CleanupStyles();
    virtual void SetupStyles();
    // The reload check.
    void EachFixedStep() override;
    virtual void MoveToTweenCamera(const engine::Vector3& position);
    virtual void MoveCamera(const engine::Vector3& position);

    void Init();
    void LoadMap();
    void UpdateMap();
    void UpdateLatLng();
    void UnloadMap();
    void UnloadMapAssets(float ageInSeconds);
    bool IsWithinUpdateThreshold() const;

    void EnableCameraManager();
    void DisableCameraManager();
    void EnableGround();
    void DisableGround();
    void EnableRoads();
    void DisableRoads();
    MapCameraManager* GetCameraManager() const;
    MapGroundManager* GetGroundManager() const;
    MapRoadLabeller* GetRoadLabeller() const;

    float GetRadius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    const engine::Vector3& GetCenter() const { return _center; }
    void SetCenter(const engine::Vector3& center) { _center = center; }
    const core::LatLng& GetCoordinates() const { return _latLng; }
    void SetCoordinates(const core::LatLng& latLng) { _latLng = latLng; }
    engine::Vector3 GetCoordinatesInWorldPosition() const;
    engine::Vector3 LatLngToWorldPosition(const core::LatLng& latLng) const;
    core::LatLng WorldPositionToLatLng(const engine::Vector3& position) const;
    engine::Vector3 GetCenterInWorldPosition() const;
    core::LatLng GetCenterInLatLng() const;
    void SetCenterFromCoordinates(const core::LatLng& latLng);
    engine::Vector3 GetCameraInWorldPosition() const;
    core::LatLng GetCameraInLatLng() const;
    engine::Ray CameraScreenPointToRay(const engine::Vector2& screenPoint) const;
    // Where the camera ray through the point meets the ground; positive infinity when it misses.
    engine::Vector3 CameraScreenPointToWorldPoint(const engine::Vector2& screenPoint) const;

    void ErrorUnsupportedClientVersion();
    void InitDone();
    void CreateRoad(engine::SceneObject* roadObject, const engine::maps::Segment& segment);

    engine::maps::MapsService* GetMapsService() const;
    engine::maps::PlayableLocationsService* GetPlayableLocationsService() const;
    const engine::Vector3& LastUpdateMapPosition() const { return _lastUpdateMapPosition; }

private:
    void LoadMapService();
    void UnloadMapSegmensts();
    void OnMapLoadError(engine::maps::MapLoadErrorArgs& args);
    void LoadSection(const engine::maps::MapLoadedArgs& args);
    void OnSegmentCreated(const engine::maps::SegmentCreatedArgs& args);
    void OnRegionCreated(const engine::maps::AreaCreatedArgs& args);
    void OnWaterCreated(const engine::maps::AreaCreatedArgs& args);
    void CancelStructure(engine::maps::WillCreateStructureArgs& args);
    void OnCameraUpdatePosition();

    core::LatLng _latLng;
    engine::maps::GameObjectOptions _renderingStyles;
    engine::Ref<engine::maps::MapsService> _mapsService;
    engine::Ref<engine::maps::PlayableLocationsService> _playableLocationsService;
    engine::Vector3 _center;
    engine::Vector3 _lastUpdateMapPosition;
    std::string _apiKey;
};

}  // namespace legacymap
