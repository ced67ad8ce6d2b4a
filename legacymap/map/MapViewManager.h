#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/LatLng.h"
#include "core/Singleton.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "legacymap/map/PlayableLocation.h"

namespace engine {
class Camera;
class GraphicRaycaster;
class LineRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace legacymap {

// The legacy game's map view: a camera rig over the street map, the player pin, the pindrops of
// playable locations with their time-outs, drag, pinch zoom and turn, taps on pindrops and glides
// back to the player or to a pin. One per engine; a second one destroys its own object.
//
// World positions of coordinates come from the loaded scenes' map service (its floating origin);
// without one every coordinate stands at the world origin.
class MapViewManager : public core::Singleton<MapViewManager> {
public:
    static constexpr const char* TemplateName = "MapView";
    static constexpr float pinchTurnRatio = 1.5707964f;
    static constexpr float showMapDelayedTime = 10.0f;
    static constexpr const char* recentActivatedPlayableLocationsKey = "recentPlayableLocations";
    static constexpr const char* deprecatedRecentActivatedPlayableLocationsKey = "recentActivatedPlayableLocations";
    // Layer index named "MapView" when the map's template is first built and no layer has the name.
    static constexpr int DefaultMapViewLayer = 10;

    // Registers the view's template under `TemplateName` in the current engine (`BuildTemplate`).
    static void RegisterTemplate();
    // Builds the view's hierarchy on `root`: the manager, the camera rig ("Root/CameraRoot" with
    // the camera "MapViewCamera"), the player pin with its compass, the focus marker, the pindrop
    // root and the ground plane "MapsPlane". Returns the manager.
    static MapViewManager* BuildTemplate(engine::SceneObject& root);
    // An inactive pindrop under `parent` for `AddPindrop`: tagged "Pindrop" on the layer "MapView",
    // with "Pivot/Frame", "Pivot/FrameGray" and "Pivot/Content/Mask".
    static engine::SceneObject* BuildPindropTemplate(engine::Transform* parent);
    // The layer named "MapView", named on first use when no layer has the name.
    static int MapViewLayer();

    // Compares pindrop keys by the squared distance of their objects from `origin`, nearer first.
    struct PindropDistanceSorter {
        engine::Vector3 origin;
        const std::map<std::string, engine::Ref<engine::SceneObject>>* converter = nullptr;
        int Compare(const std::string& a, const std::string& b) const;
    };

    // Set on the scene object.
    float playerPinElevation = 12;
    float pindropElevation = 35;
    float pindropTimeoutDuration = 5;  // minutes
    float pindropDistanceThreshold = 1000;
    float allowedDragFromPlayerRadius = 25;
    engine::Ref<engine::SceneObject> mapObjectsRoot;
    engine::Ref<engine::LineRenderer> distancePindropLineRenderer;
    float dragSpeed = 10;
    float perspectiveZoomSpeed = 0.1f;
    float minFieldOfView = 30;
    float maxFieldOfView = 130;
    engine::Ref<engine::Camera> mapsCamera;
    engine::Ref<engine::Transform> mapsCameraRoot;
    engine::Ref<engine::SceneObject> playerPinObject;
    engine::Ref<engine::Transform> focusedPindrop;
    engine::Ref<engine::Transform> playerPin;
    float pinCenteredOffsetFactor = 1.75f;
    // A testing aid: the device location no longer moves the player pin.
    bool QAOverride = false;

    engine::Delegate<void(const std::string& key, const std::string& distance, engine::Transform* hitTransform)>
        OnPindropTapped;
    engine::Delegate<void(const std::string& pindropKey)> OnPindropRemoved;
    engine::Delegate<void(const PlayableLocation& playableLocation)> OnEnterPlayableLocation;
    engine::Delegate<void()> OnShowMap;
    engine::Delegate<void()> OnShowMapDelayed;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void WhenApplicationPaused(bool paused) override;
    void EachFrame() override;

    void ShowMap();
    void HideMap();
    // Whether the map camera's object is active (the map shows).
    bool IsShowing() const;
    engine::Camera* GetMapsCamera() const { return mapsCamera.Get(); }
    engine::Vector3 GetPlayerPinPosition() const;

    void CenterMapOnPlayer();
    void CenterMapOnPin(engine::Transform* pin);
    void StopMapTween();

    void AddPlayableLocation(const PlayableLocation* location);
    const PlayableLocation* TryGetPlayableLocation(const std::string& id) const;
    // None, with an error, for an unknown key.
    const PlayableLocation* GetPlayableLocation(const std::string& key) const;
    engine::SceneObject* GetPlayableLocationPin(const std::string& key) const;
    std::vector<PlayableLocation> GetNearestPlayableLocations() const;

    // Copies `pindropTemplate` (a live object, usually kept inactive) as the pindrop `key`.
    bool AddPindrop(const core::LatLng& coordinate, const engine::SceneObject& pindropTemplate, const std::string& key);
    void RemovePinDrop(const std::string& key);
    std::vector<std::string> GetAllPindropsOrderedByDistance() const;
    void CheckPinDrops();
    bool IsWithinPindropThreshold(const engine::Vector3& center, const engine::Vector3& pindrop) const;

    void StartPlayableLocationTimeout();
    double GetPlayableLocationTimeToExpire(const std::string& placeId) const;
    void CheckEnterPlayableLocation(const std::string& placeId);

    void ShowFocusedPindrop();
    void HideFocusedPindrop();
    void Clear();

    void TeleportPlayerToScreenCoord(float x, float y);

    // Hooks for the map loader's events.
    void DoRegionCreate(engine::SceneObject* region);
    void DoSegmentCreate(engine::SceneObject* segment);
    void DoErrorUnsupportedClientVersion();
    void DoMapLoadStarted();
    void DoMapSectionLoaded();
    void MapChunkLoaded();
    void ReportPresentedPlace(int, const std::string&) {}
    void ReportInteractedPlace(int, const std::string&) {}
    void LatLngSet(const core::LatLng&) {}

    // The world position of a coordinate (see the class comment).
    static engine::Vector3 LatLngToEngineWorldPosition(const core::LatLng& coordinate);

    // State the tests read.
    const std::map<std::string, engine::compat::DateTime>& recentActivatedPlayableLocations() const {
        return _recentActivatedPlayableLocations;
    }
    const std::map<std::string, engine::Ref<engine::SceneObject>>& pindrops() const { return _pindrops; }
    engine::SceneObject* selectedPindrop() const { return _selectedPindrop.Get(); }
    const PlayableLocation* closestPlayableLocation() const {
        return _hasClosest ? &_closestPlayableLocation : nullptr;
    }
    engine::Vector3 mapsCameraPivotPosition() const { return _mapsCameraPivotPosition; }
    float turnAngle() const { return _turnAngle; }
    float turnAngleDelta() const { return _turnAngleDelta; }

    // The local date and time now, from the engine's clock.
    static engine::compat::DateTime LocalNow();
    // The recent table as stored, and read back; false (the table left empty) for a text that is
    // not such an object.
    static std::string RecentToJson(const std::map<std::string, engine::compat::DateTime>& table);
    static bool RecentFromJson(const std::string& text, std::map<std::string, engine::compat::DateTime>& table);
    // Degrees from the x axis to b - a, 0 up to 360.
    static float Angle(engine::Vector2 a, engine::Vector2 b);

private:
    void UpdateRecentActivatedPlayableLocations();
    void HandleMapInput();
    void OnePointer(engine::Vector2 pointer);
    void TwoTouches();
    void UpdateCameraPivotPosition();
    void TapPindrop(engine::SceneObject& pindrop);
    void GlideTo(engine::Transform* target, float offsetFactor);
    void ReloadCheck();
    bool HitsUI(engine::Vector2 position);
    void LoadRecent();
    void SaveRecent();
    engine::Routine ShowMapDelayed();
    engine::Transform* Rig() const;

    std::map<std::string, PlayableLocation> _playableLocations;
    std::vector<std::string> _playableLocationOrder;
    std::map<std::string, engine::Ref<engine::SceneObject>> _pindrops;
    engine::Ref<engine::SceneObject> _selectedPindrop;
    std::map<std::string, engine::compat::DateTime> _recentActivatedPlayableLocations;
    std::vector<std::string> _timedOutPindropsToRemove;
    PlayableLocation _closestPlayableLocation;
    bool _hasClosest = false;
    engine::RoutineHandle _showMapDelayedCoroutine;
    int _mapViewLayerMask = 0;
    engine::Vector3 _lastLoadedMapChunkPosition;
    engine::Vector2 _startPosition;
    double _touchStartTime = 0;
    engine::Vector2 _lastFrameMousePosition;
    float _turnAngle = 0;
    float _turnAngleDelta = 0;
    engine::Vector3 _mapsCameraPivotPosition;
    bool _isInteractable = false;
    engine::Ref<engine::GraphicRaycaster> _grMainCanvas;
    engine::Ref<engine::GraphicRaycaster> _grGameCanvas;
    engine::PointerEventData _ped;
    std::vector<engine::RaycastResult> _results;
};

}  // namespace legacymap
