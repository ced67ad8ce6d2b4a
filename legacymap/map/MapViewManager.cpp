/*
 * Runs the map view: it shows and hides the camera and pindrops, moves the player's pin to the
 * device's location, and turns pointer input into panning, zooming, turning and taps. Tables keyed
 * by id hold the pindrops, the playable locations and the recently activated places; a place's
 * timeout shows on a pindrop only when both use the same id. Each frame does its work only while
 * the map shows, recent places first and input second. Recent places are loaded on enabling and
 * stored on disabling or pausing. The loader hooks at the end recentre the map or lead to
 * ReloadCheck, which drops far pindrops.
 */
#include "legacymap/map/MapViewManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/legacy/DatabaseManager.h"
#include "core/ui/effects/FaceObject.h"
#include "core/ui/legacy/MessageManager.h"
#include "engine/compat/NumberFormat.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "legacymap/GameManager.h"
#include "legacymap/map/MapCoordinates.h"

// Tweens here run on unscaled time, as every legacy panel's do.
namespace legacymap {

using engine::Vector2;
using engine::Vector3;
using engine::compat::DateTime;

namespace {

bool SignedIn() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    return database && database->IsUserAuthenticated();
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// Height is left out, so the elevation of pins, pindrops and camera does not count towards the
// distance.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(Flat(a), Flat(b));
}

Vector2 ClampToScreen(Vector2 p) {
    p.x = engine::Mathf::Clamp(p.x, 0.0f, static_cast<float>(engine::Screen::Width()));
    p.y = engine::Mathf::Clamp(p.y, 0.0f, static_cast<float>(engine::Screen::Height()));
    return p;
}

void SetChildActive(engine::Transform& root, std::string_view path, bool active) {
    if (engine::Transform* child = root.Find(path)) child->GetSceneObject()->SetActive(active);
}

void MissingReference(const char* what) {
    engine::Debug::LogError(std::string("MapViewManager: no ") + what + "; its steps are skipped");
}

}  // namespace

// Orders keys by squared distance from the origin, which gives the same order as the true distance
// without a root: 3 and 4 units compare as 9 and 16. A key with no live object counts as standing
// at the world's zero point.
int MapViewManager::PindropDistanceSorter::Compare(const std::string& a, const std::string& b) const {
    auto position = [this](const std::string& key) {
        if (!converter) return Vector3::Zero();
        auto it = converter->find(key);
        engine::SceneObject* object = it == converter->end() ? nullptr : it->second.Get();
        return object ? object->GetTransform()->Position() : Vector3::Zero();
    };
    const float da = (position(a) - origin).SqrMagnitude();
    const float db = (position(b) - origin).SqrMagnitude();
    return da < db ? -1 : (da > db ? 1 : 0);
}

// Gives the layer its name on first use when none has it yet, so that the template, the loader
// hooks and the ray mask all arrive at the same number.
int MapViewManager::MapViewLayer() {
    int layer = engine::LayerMask::NameToLayer("MapView");
    if (layer < 0) {
        engine::LayerMask::SetLayerName(DefaultMapViewLayer, "MapView");
        layer = DefaultMapViewLayer;
    }
    return layer;
}

engine::Vector3 MapViewManager::LatLngToEngineWorldPosition(const core::LatLng& coordinate) {
    return MapCoordinates::ToWorld(coordinate);
}

// Times in the recent table are local like this one, so subtracting them gives a real age.
engine::compat::DateTime MapViewManager::LocalNow() {
    return engine::compat::FromSystemClock(engine::WallClockNow(engine::Engine::Current()),
                                           engine::compat::DateTimeKind::Local);
}

// Writes each time in the round-trip format that RecentFromJson can read back. Invalid UTF-8 in an
// id is replaced, because the default handler would make dump throw.
std::string MapViewManager::RecentToJson(const std::map<std::string, DateTime>& table) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [id, when] : table) out[id] = engine::compat::ToString(when.ToLocalTime(), "o");
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// All or nothing: entries gather in a second table and move over only when every one was readable.
// One bad time therefore returns false and leaves the caller's table empty, while an empty JSON
// object succeeds with no entries.
bool MapViewManager::RecentFromJson(const std::string& text, std::map<std::string, DateTime>& table) {
    table.clear();
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    std::map<std::string, DateTime> read;
    for (const auto& [id, value] : parsed.items()) {
        DateTime when;
        if (!value.is_string() || !engine::compat::TryParseIso8601(value.get<std::string>(), when)) return false;
        // A time without a zone is already local; one with a zone arrives as UTC.
        read[id] = when.kind == engine::compat::DateTimeKind::Utc
                       ? when.ToLocalTime()
                       : DateTime{when.ticks, engine::compat::DateTimeKind::Local};
    }
    table = std::move(read);
    return true;
}

// The direction from a to b in degrees, counterclockwise from the right. Vector3::Angle alone only
// reaches 180, so the sign of the cross product picks the half: straight up stays 90, straight
// down becomes 360 - 90 = 270.
float MapViewManager::Angle(Vector2 a, Vector2 b) {
    const Vector3 d(b.x - a.x, b.y - a.y, 0);
    const float unsigned_ = Vector3::Angle(d, Vector3::Right());
    return Vector3::Cross(d, Vector3::Right()).z > 0 ? 360.0f - unsigned_ : unsigned_;
}

// --- lifecycle ---------------------------------------------------------------------------------

void MapViewManager::WhenCreated() {
    core::Singleton<MapViewManager>::WhenCreated();
    // A manager that is not the singleton's instance stops here, before it touches the camera, the
    // stored settings or the focus marker.
    if (Instance() != this) return;
    // The mask has one bit, the map layer's: layer 8 would give 256. Rays cast with it ignore
    // everything on other layers.
    _mapViewLayerMask = 1 << MapViewLayer();
    // IsShowing reads this object's active flag, so switching it off keeps EachFrame idle until
    // ShowMap.
    if (engine::Camera* camera = mapsCamera.Get())
        camera->GetSceneObject()->SetActive(false);
    else
        MissingReference("map camera");
    if (!mapsCameraRoot) MissingReference("camera rig");
    if (!playerPin) MissingReference("player pin");
    if (!mapObjectsRoot) MissingReference("pindrop root");
    if (engine::SceneObject* overlay = engine::SceneObject::Find("Canvas_Overlay"))
        _grMainCanvas = overlay->GetComponent<engine::GraphicRaycaster>();
    if (GameManager* game = GetComponentInParent<GameManager>(true))
        _grGameCanvas = game->GetComponentInChildren<engine::GraphicRaycaster>(true);
    if (!_grGameCanvas) MissingReference("game canvas raycaster");
    _ped = engine::PointerEventData();
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    if (prefs.HasKey(deprecatedRecentActivatedPlayableLocationsKey))
        prefs.DeleteKey(deprecatedRecentActivatedPlayableLocationsKey);
    HideFocusedPindrop();
}

void MapViewManager::WhenStarted() {
    if (engine::LineRenderer* line = distancePindropLineRenderer.Get()) line->GetSceneObject()->SetActive(false);
    // Takes a first pivot now, so that a two-finger turn has a point to turn about even if no
    // single-pointer input came before it.
    UpdateCameraPivotPosition();
    HideMap();
}

void MapViewManager::WhenEnabled() {
    LoadRecent();
    // This assigns the one handler and does not add to a list; WhenDisabled clears it again, so no
    // call reaches a disabled manager through it.
    GameManager::OnCenterMap() = engine::Bind(this, &MapViewManager::CenterMapOnPlayer);
}

void MapViewManager::WhenDisabled() {
    SaveRecent();
    GameManager::OnCenterMap() = nullptr;
}

void MapViewManager::WhenDestroyed() {
    // A pindrop's entrance tween can still be waiting or running up to three seconds after it was
    // added, so it is ended before the manager goes.
    for (auto& [key, pindrop] : _pindrops)
        if (engine::SceneObject* object = pindrop.Get()) engine::TweenManager::Kill(object->GetTransform());
    core::Singleton<MapViewManager>::WhenDestroyed();
}

void MapViewManager::WhenApplicationPaused(bool paused) {
    if (paused) SaveRecent();
}

// With no stored value the table stays as it is; with an unreadable one it ends up empty, since
// RecentFromJson clears it first.
void MapViewManager::LoadRecent() {
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    if (!prefs.HasKey(recentActivatedPlayableLocationsKey)) return;
    if (!RecentFromJson(prefs.GetString(recentActivatedPlayableLocationsKey), _recentActivatedPlayableLocations))
        engine::Debug::LogWarning(std::string("MapViewManager: the stored \"") + recentActivatedPlayableLocationsKey +
                                  "\" is unreadable; the recent places start empty");
}

void MapViewManager::SaveRecent() {
    engine::Engine::Current().GetPrefs().SetString(recentActivatedPlayableLocationsKey,
                                                   RecentToJson(_recentActivatedPlayableLocations));
}

// --- showing -----------------------------------------------------------------------------------

engine::Routine MapViewManager::ShowMapDelayed() {
    if (OnShowMap) OnShowMap();
    co_await engine::WaitForSeconds(showMapDelayedTime);
    if (OnShowMapDelayed) OnShowMapDelayed();
}

void MapViewManager::ShowMap() {
    // The handle is kept so that Clear can stop the wait before OnShowMapDelayed is raised.
    _showMapDelayedCoroutine = StartRoutine(ShowMapDelayed());
    if (engine::SceneObject* root = mapObjectsRoot.Get()) root->SetActive(true);
    if (engine::Camera* camera = mapsCamera.Get()) camera->GetSceneObject()->SetActive(true);
    CenterMapOnPlayer();
}

void MapViewManager::HideMap() {
    engine::Camera* camera = mapsCamera.Get();
    // Without a camera nothing is hidden, not even the pindrops.
    if (!camera) return;
    camera->GetSceneObject()->SetActive(false);
    if (engine::SceneObject* root = mapObjectsRoot.Get()) root->SetActive(false);
}

bool MapViewManager::IsShowing() const {
    engine::Camera* camera = mapsCamera.Get();
    // This is the camera object's own flag; an inactive parent does not change the answer.
    return camera && camera->GetSceneObject()->ActiveSelf();
}

engine::Vector3 MapViewManager::GetPlayerPinPosition() const {
    engine::Transform* pin = playerPin.Get();
    return pin ? pin->Position() : Vector3::Zero();
}

engine::Transform* MapViewManager::Rig() const {
    return mapsCameraRoot.Get();
}

// --- each frame --------------------------------------------------------------------------------

void MapViewManager::EachFrame() {
    if (!IsShowing()) return;
    // Expired places leave the table only here, so they stay in it while the map is hidden or
    // nobody is signed in. GetPlayableLocationTimeToExpire works from the clock and is not held up
    // by that.
    if (SignedIn()) UpdateRecentActivatedPlayableLocations();
    HandleMapInput();
}

// Greys the pindrops of places still in their timeout and gives the others their colour back.
// Expired ids are only collected in the first loop and erased in the second, because erasing from
// the map during the range loop would invalidate its iterator.
void MapViewManager::UpdateRecentActivatedPlayableLocations() {
    const DateTime now = LocalNow();
    for (const auto& [id, activated] : _recentActivatedPlayableLocations) {
        const double minutes = (now - activated).TotalMinutes();
        if (minutes > pindropTimeoutDuration) {
            if (std::find(_timedOutPindropsToRemove.begin(), _timedOutPindropsToRemove.end(), id) ==
                _timedOutPindropsToRemove.end())
                _timedOutPindropsToRemove.push_back(id);
            continue;
        }
        auto it = _pindrops.find(id);
        engine::SceneObject* pindrop = it == _pindrops.end() ? nullptr : it->second.Get();
        // A place can be recent without a pindrop on the map; it still ages and expires.
        if (!pindrop) continue;
        engine::Transform& t = *pindrop->GetTransform();
        SetChildActive(t, "Pivot/Frame", false);
        SetChildActive(t, "Pivot/FrameGray", true);
        if (engine::Transform* mask = t.Find("Pivot/Content/Mask")) {
            // One drain per mask: the previous frame's is replaced.
            engine::TweenManager::Kill(mask);
            // The mask's height follows the elapsed share of the timeout, from 0 at activation to
            // 3 at the end; halfway through it heads for 1.5. Each frame starts a new half-second
            // tween towards the current value.
            engine::TweenShortcuts::LocalMoveY(*mask, static_cast<float>(minutes) * 3 / pindropTimeoutDuration, 0.5f)
                ->SetUpdate(true);
        }
    }
    for (const std::string& id : _timedOutPindropsToRemove) {
        auto it = _pindrops.find(id);
        if (engine::SceneObject* pindrop = it == _pindrops.end() ? nullptr : it->second.Get()) {
            SetChildActive(*pindrop->GetTransform(), "Pivot/FrameGray", false);
            SetChildActive(*pindrop->GetTransform(), "Pivot/Frame", true);
        }
        // The entry goes even when its pindrop is missing, and the place can then be entered
        // again.
        _recentActivatedPlayableLocations.erase(id);
    }
    _timedOutPindropsToRemove.clear();
}

// Asks both canvases and collects their hits in one list, so a hit on either is enough. The list
// is a reused member and must be emptied first, or an old hit would count again. A missing or
// disabled raycaster is passed over.
bool MapViewManager::HitsUI(Vector2 position) {
    _ped.position = position;
    _results.clear();
    for (engine::GraphicRaycaster* raycaster : {_grGameCanvas.Get(), _grMainCanvas.Get()})
        if (raycaster && raycaster->IsActiveAndEnabled()) raycaster->Raycast(_ped, _results);
    return !_results.empty();
}

void MapViewManager::HandleMapInput() {
    // The pin follows the location before the early returns below, so it keeps moving while a
    // panel is being touched. With QAOverride set it stays where it was put; otherwise the next
    // running fix would undo TeleportPlayerToScreenCoord.
    if (!QAOverride) {
        engine::LocationService& location = engine::Input::Location();
        engine::Transform* pin = playerPin.Get();
        if (pin && location.Status() == engine::LocationServiceStatus::Running) {
            const engine::LocationInfo fix = location.LastData();
            pin->SetPosition(LatLngToEngineWorldPosition(core::LatLng(fix.latitude, fix.longitude)) +
                             Vector3(0, playerPinElevation, 0));
        }
    }

    // One finger over the interface is enough to drop the whole frame's map input, whatever the
    // other fingers do.
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        if (events->IsPointerOverGameObject(-1)) return;
        for (const engine::Touch& touch : engine::Input::Touches())
            if (events->IsPointerOverGameObject(touch.fingerId)) return;
    }

    const Vector3 mouse = engine::Input::MousePosition();
    const Vector2 pointer(mouse.x, mouse.y);
    if (engine::Input::GetMouseButtonDown(0)) {
        // The press decides for the whole gesture. If it lands on a canvas, the flag stays false
        // until a later press misses, so a drag that starts on a panel and slides onto the map
        // does not pan it.
        if (HitsUI(ClampToScreen(pointer))) {
            _isInteractable = false;
            return;
        }
        _isInteractable = true;
    }
    if (!_isInteractable) return;

    const int touches = engine::Input::TouchCount();
    // Mouse release is included because OnePointer recognises a tap on release. OnePointer reads
    // button 0 even for a lone finger, so it depends on the input layer reporting that finger as
    // the button.
    if (touches == 1 || (touches == 0 && (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)))) {
        OnePointer(pointer);
    } else if (touches == 2) {
        TwoTouches();
    }
}

void MapViewManager::OnePointer(Vector2 pointer) {
    // Panning moves the view, so the pivot is found anew each frame; a later two-finger turn uses
    // the last one.
    UpdateCameraPivotPosition();
    engine::Transform* rig = Rig();
    if (engine::Input::GetMouseButtonDown(0)) {
        // A glide still running would pull the rig against the drag.
        StopMapTween();
        _touchStartTime = engine::Time::GameTime();
        _startPosition = pointer;
        _lastFrameMousePosition = pointer;
    } else if (engine::Input::GetMouseButton(0)) {
        engine::Camera* camera = mapsCamera.Get();
        engine::Transform* pin = playerPin.Get();
        if (!camera || !rig || !pin) return;
        const Vector2 delta = pointer - _lastFrameMousePosition;
        // Flattened and renormalised, the camera's axes keep the pan level and at full speed
        // however far the camera tilts.
        const Vector3 right = Flat(camera->GetTransform()->Right()).Normalized();
        const Vector3 forward = Flat(camera->GetTransform()->Forward()).Normalized();
        const float step = dragSpeed * engine::Time::DeltaTime();
        // The rig moves against the pointer, so the ground seems to follow it: with a step of 0.5,
        // a pointer 10 pixels to the right moves the rig 5 units to the camera's left.
        const Vector3 move = right * (-delta.x) * step + forward * (-delta.y) * step;
        const Vector3 wanted = rig->Position() + move;
        const Vector3 pinPosition = pin->Position();
        // Keeps the rig within a radius of the player's pin. With a radius of 100, a wanted place
        // 130 away is pulled back along the same line to 100, so a drag along the edge slides
        // instead of sticking.
        if (Vector3::Distance(wanted, pinPosition) < allowedDragFromPlayerRadius)
            rig->Translate(move, engine::Space::World);
        else
            rig->SetPosition(pinPosition + (wanted - pinPosition).Normalized() * allowedDragFromPlayerRadius);
        _lastFrameMousePosition = pointer;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        // Time alone separates a tap from a drag: a release after 0.15 seconds is a tap, one after
        // 0.2 or more is not.
        if (engine::Time::GameTime() - _touchStartTime >= 0.2) return;
        engine::Camera* camera = mapsCamera.Get();
        if (!camera) return;
        const Vector2 at = ClampToScreen(pointer);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(Vector3(at.x, at.y, 0)), hit, engine::Mathf::Infinity,
                                      _mapViewLayerMask))
            return;
        engine::Collider* collider = hit.collider.Get();
        if (collider && collider->GetSceneObject()->CompareTag("Pindrop")) TapPindrop(*collider->GetSceneObject());
    }
}

void MapViewManager::TwoTouches() {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    // The last frame's positions come from the touch deltas, so the gesture needs no memory of its
    // own between frames.
    const Vector2 previousA = a.position - a.deltaPosition;
    const Vector2 previousB = b.position - b.deltaPosition;
    if (engine::Camera* camera = mapsCamera.Get()) {
        const float previousGap = (previousA - previousB).Magnitude();
        const float gap = (a.position - b.position).Magnitude();
        // Fingers moving apart narrow the field of view and so zoom in: a gap growing from 200 to
        // 220 changes it by -20 times the zoom speed, within the two limits.
        camera->SetFieldOfView(engine::Mathf::Clamp(
            camera->FieldOfView() + (previousGap - gap) * perspectiveZoomSpeed, minFieldOfView, maxFieldOfView));
    }
    _turnAngle = Angle(a.position, b.position);
    // DeltaAngle takes the short way round, so a turn from 350 to 10 degrees counts as 20 and not
    // as -340.
    const float change = engine::Mathf::DeltaAngle(Angle(previousA, previousB), _turnAngle);
    if (change == 0) {
        _turnAngle = 0;
        _turnAngleDelta = 0;
    } else {
        _turnAngleDelta = change * pinchTurnRatio;
    }
    // Turning about the stored ground point, not the rig's own position, keeps what is in the
    // middle of the view in place.
    if (engine::Transform* rig = Rig()) rig->RotateAround(_mapsCameraPivotPosition, Vector3::Up(), _turnAngleDelta);
}

// Finds the point on the map layer that the camera looks at. If the ray hits nothing, the previous
// pivot stays in use.
void MapViewManager::UpdateCameraPivotPosition() {
    engine::Camera* camera = mapsCamera.Get();
    if (!camera) return;
    engine::Transform* t = camera->GetTransform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(engine::Ray(t->Position(), t->Forward()), hit, engine::Mathf::Infinity,
                                 _mapViewLayerMask))
        _mapsCameraPivotPosition = hit.point;
}

void MapViewManager::TapPindrop(engine::SceneObject& pindrop) {
    // Remembered so that RemovePinDrop can hide the focus marker when this very pindrop goes.
    _selectedPindrop = &pindrop;
    // AddPindrop names each object after its key, so the name leads back to the table entry.
    const std::string key = pindrop.Name();
    const Vector3 position = pindrop.GetTransform()->Position();
    const float distance = HorizontalDistance(GetPlayerPinPosition(), position);
    // Listeners get the distance from the player as whole units in text, for instance "42" for
    // 41.6.
    const std::string text = engine::compat::ToString(engine::Mathf::Round(distance), "0");
    if (OnPindropTapped) OnPindropTapped(key, text, pindrop.GetTransform());
    if (engine::Transform* marker = focusedPindrop.Get()) {
        marker->SetPosition(position - Vector3(0, 18, 0));
        ShowFocusedPindrop();
    }
}

// --- centring ----------------------------------------------------------------------------------

void MapViewManager::GlideTo(engine::Transform* target, float offsetFactor) {
    engine::Camera* camera = mapsCamera.Get();
    engine::Transform* rig = Rig();
    if (!target || !camera || !rig) return;
    // The rig glides so that the middle of the view lands on the target's ground position.
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ViewportPointToRay(Vector3(0.5f, 0.5f, camera->FarClipPlane())), hit,
                                  engine::Mathf::Infinity, engine::Physics::AllLayers))
        return;
    // The offset is how far ahead of the rig the view's middle lies. With the rig at zero, the
    // middle at z 10 and a target at x 50, factor 1 sends the rig to (50, 0, -10) and the target
    // to the middle. Factor 0.5 sends it to z -5, leaving the target off the middle by 5.
    const Vector3 offset = Flat(hit.point - rig->Position()) * offsetFactor;
    engine::TweenShortcuts::Move(*rig, Flat(target->Position()) - offset, 1.0f)
        ->SetEase(engine::Ease::OutExpo)
        ->SetUpdate(true);
}

void MapViewManager::CenterMapOnPlayer() {
    GlideTo(playerPin.Get(), 1);
}

void MapViewManager::CenterMapOnPin(engine::Transform* pin) {
    GlideTo(pin, pinCenteredOffsetFactor);
}

void MapViewManager::StopMapTween() {
    if (engine::Transform* rig = Rig()) engine::TweenManager::Kill(rig);
}

// --- playable locations ------------------------------------------------------------------------

void MapViewManager::AddPlayableLocation(const PlayableLocation* location) {
    if (!location || location->PlaceId.empty() || _playableLocations.count(location->PlaceId)) return;
    _playableLocations[location->PlaceId] = *location;
    _playableLocationOrder.push_back(location->PlaceId);
}

// The result points into the table, so it must not be kept past Clear. This lookup is silent on a
// miss, whereas GetPlayableLocation logs an error.
const PlayableLocation* MapViewManager::TryGetPlayableLocation(const std::string& id) const {
    auto it = _playableLocations.find(id);
    return it == _playableLocations.end() ? nullptr : &it->second;
}

const PlayableLocation* MapViewManager::GetPlayableLocation(const std::string& key) const {
    const PlayableLocation* location = TryGetPlayableLocation(key);
    if (!location) engine::Debug::LogError("MapViewManager: no playable location \"" + key + "\"");
    return location;
}

engine::SceneObject* MapViewManager::GetPlayableLocationPin(const std::string& key) const {
    auto it = _pindrops.find(key);
    engine::SceneObject* pin = it == _pindrops.end() ? nullptr : it->second.Get();
    if (!pin) engine::Debug::LogError("MapViewManager: no pindrop \"" + key + "\"");
    return pin;
}

// Returns copies in the order the locations were added. No distance is measured here, so any
// nearest-first order has to come from the caller that adds them.
std::vector<PlayableLocation> MapViewManager::GetNearestPlayableLocations() const {
    std::vector<PlayableLocation> out;
    out.reserve(_playableLocationOrder.size());
    for (const std::string& id : _playableLocationOrder) out.push_back(_playableLocations.at(id));
    return out;
}

// Makes a known place the current one, unless it is still in the recent table. A copy is kept, so
// StartPlayableLocationTimeout does not depend on the table entry surviving.
void MapViewManager::CheckEnterPlayableLocation(const std::string& placeId) {
    const PlayableLocation* location = TryGetPlayableLocation(placeId);
    if (!location || _recentActivatedPlayableLocations.count(placeId)) return;
    _closestPlayableLocation = *location;
    _hasClosest = true;
    if (OnEnterPlayableLocation) OnEnterPlayableLocation(_closestPlayableLocation);
}

void MapViewManager::StartPlayableLocationTimeout() {
    // Needs an earlier successful CheckEnterPlayableLocation. A timeout already running is not
    // restarted.
    if (!_hasClosest || _recentActivatedPlayableLocations.count(_closestPlayableLocation.PlaceId)) return;
    _recentActivatedPlayableLocations[_closestPlayableLocation.PlaceId] = LocalNow();
}

// Seconds left, never below zero: with a 30-minute timeout, a place activated 10 minutes ago gives
// 1200. A place not in the table gives 0 as well.
double MapViewManager::GetPlayableLocationTimeToExpire(const std::string& placeId) const {
    auto it = _recentActivatedPlayableLocations.find(placeId);
    if (it == _recentActivatedPlayableLocations.end()) return 0;
    const DateTime ends = it->second.AddMinutes(pindropTimeoutDuration);
    return std::max(0.0, (ends - LocalNow()).TotalSeconds());
}

// --- pindrops ----------------------------------------------------------------------------------

bool MapViewManager::AddPindrop(const core::LatLng& coordinate, const engine::SceneObject& pindropTemplate,
                                const std::string& key) {
    // True is returned only when a pindrop was really created; a known key, a missing camera or
    // too great a distance gives false.
    if (_pindrops.count(key)) return false;
    engine::Camera* camera = mapsCamera.Get();
    if (!camera) {
        MissingReference("map camera");
        return false;
    }
    const Vector3 ground = LatLngToEngineWorldPosition(coordinate);
    // Measured from the camera, as CheckPinDrops does. Exactly at the threshold a pindrop is
    // accepted here and also kept there, so the two tests do not work against each other.
    if (HorizontalDistance(ground, camera->GetTransform()->Position()) > pindropDistanceThreshold) return false;
    engine::SceneObject* root = mapObjectsRoot.Get();
    if (!root) MissingReference("pindrop root");
    // Without the pindrop root the new object hangs under the manager itself, where HideMap does
    // not switch it off.
    engine::SceneObject* pindrop =
        engine::Instantiate(pindropTemplate, ground + Vector3(0, pindropElevation, 0), engine::Quaternion::Identity(),
                            root ? root->GetTransform() : GetTransform());
    // The template is built inactive, so its copy has to be switched on.
    pindrop->SetActive(true);
    engine::Transform* t = pindrop->GetTransform();
    // The template's own scale is saved as the tween's goal before the object is set to scale one.
    // The random delay of up to two seconds makes pindrops added together bounce at different
    // moments.
    const Vector3 scale = t->LocalScale();
    t->SetLocalScale(Vector3::One());
    if (auto* face = pindrop->GetComponentInChildren<core::FaceObject>(true)) face->Target = camera->GetTransform();
    pindrop->SetName(key);
    _pindrops[key] = pindrop;
    const float delay = engine::Engine::Current().GetRandom().Range(0.0f, 2.0f);
    engine::TweenShortcuts::Scale(*t, scale, 1.0f)->SetEase(engine::Ease::OutBounce)->SetDelay(delay)->SetUpdate(true);
    return true;
}

bool MapViewManager::IsWithinPindropThreshold(const Vector3& center, const Vector3& pindrop) const {
    return HorizontalDistance(center, pindrop) <= pindropDistanceThreshold;
}

void MapViewManager::RemovePinDrop(const std::string& key) {
    auto it = _pindrops.find(key);
    if (it == _pindrops.end()) return;
    engine::SceneObject* pindrop = it->second.Get();
    // The entry goes before the event is raised, so a handler that looks the key up finds it gone.
    // The key is read again after the erase and must not refer to the table's own copy;
    // CheckPinDrops passes keys from a separate list.
    _pindrops.erase(it);
    if (pindrop && _selectedPindrop.Get() == pindrop) HideFocusedPindrop();
    if (pindrop) engine::Destroy(pindrop);
    if (OnPindropRemoved) OnPindropRemoved(key);
}

void MapViewManager::CheckPinDrops() {
    engine::Camera* camera = mapsCamera.Get();
    if (!camera) return;
    const Vector3 center = camera->GetTransform()->Position();
    std::vector<std::string> keys;
    // RemovePinDrop erases from the table and its listeners may change it too, so the loop runs
    // over copied keys and looks each one up again. Entries whose object has died are removed as
    // well.
    for (const auto& [key, pindrop] : _pindrops) keys.push_back(key);
    for (const std::string& key : keys) {
        auto it = _pindrops.find(key);
        if (it == _pindrops.end()) continue;
        engine::SceneObject* pindrop = it->second.Get();
        if (!pindrop || !IsWithinPindropThreshold(center, pindrop->GetTransform()->Position())) RemovePinDrop(key);
    }
}

std::vector<std::string> MapViewManager::GetAllPindropsOrderedByDistance() const {
    std::vector<std::string> keys;
    for (const auto& [key, pindrop] : _pindrops) keys.push_back(key);
    PindropDistanceSorter sorter;
    if (engine::SceneObject* origin = playerPinObject.Get()) sorter.origin = origin->GetTransform()->Position();
    sorter.converter = &_pindrops;
    // A stable sort keeps equally distant pindrops in the table's order, so the result does not
    // shift between calls. The sorter only borrows the table for this call.
    std::stable_sort(keys.begin(), keys.end(),
                     [&sorter](const std::string& a, const std::string& b) { return sorter.Compare(a, b) < 0; });
    return keys;
}

void MapViewManager::ReloadCheck() {
    if (!SignedIn()) return;
    engine::Transform* rig = Rig();
    if (!rig) return;
    const Vector3 position = rig->Position();
    // Zero stands for no check made yet, so the first call goes on. After that the rig must have
    // moved more than the threshold since the last check: with 500, a move of 400 does nothing and
    // one of 600 runs CheckPinDrops.
    if (_lastLoadedMapChunkPosition != Vector3::Zero() &&
        Vector3::Distance(position, _lastLoadedMapChunkPosition) <= pindropDistanceThreshold)
        return;
    _lastLoadedMapChunkPosition = position;
    CheckPinDrops();
}

void MapViewManager::ShowFocusedPindrop() {
    if (engine::Transform* marker = focusedPindrop.Get()) marker->GetSceneObject()->SetActive(true);
}

void MapViewManager::HideFocusedPindrop() {
    if (engine::Transform* marker = focusedPindrop.Get()) marker->GetSceneObject()->SetActive(false);
}

// Empties the view's tables in one go. Unlike RemovePinDrop it does not raise OnPindropRemoved, so
// listeners that track pindrops must reset themselves. The recent places go too, and the next
// SaveRecent stores the table without them.
void MapViewManager::Clear() {
    for (auto& [key, pindrop] : _pindrops) {
        if (engine::SceneObject* object = pindrop.Get()) {
            // The tween is ended before its object is destroyed, so it cannot go on driving a
            // transform that is gone.
            engine::TweenManager::Kill(object->GetTransform());
            engine::Destroy(object);
        }
    }
    _pindrops.clear();
    _playableLocations.clear();
    _playableLocationOrder.clear();
    if (_showMapDelayedCoroutine.IsRunning()) StopRoutine(_showMapDelayedCoroutine);
    _showMapDelayedCoroutine = {};
    _recentActivatedPlayableLocations.clear();
}

void MapViewManager::TeleportPlayerToScreenCoord(float x, float y) {
    engine::Camera* camera = mapsCamera.Get();
    engine::Transform* pin = playerPin.Get();
    if (!camera || !pin) return;
    // All hits are examined because a pindrop may lie in front of the ground; only the one tagged
    // as the plane moves the pin.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(camera->ScreenPointToRay(Vector3(x, y, 0)),
                                                                     engine::Mathf::Infinity, _mapViewLayerMask)) {
        engine::Collider* collider = hit.collider.Get();
        if (collider && collider->GetSceneObject()->CompareTag("MapsPlane"))
            pin->SetPosition(hit.point + Vector3(0, playerPinElevation, 0));
    }
}

// --- map loader hooks --------------------------------------------------------------------------

void MapViewManager::DoRegionCreate(engine::SceneObject* region) {
    if (!region) return;
    region->SetLayer(MapViewLayer());
    // Regions sink by 0.1 and a segment's first child by 0.05, while the segment keeps its height.
    // Surfaces loaded at one level thus get a fixed order from below and do not flicker through
    // each other.
    region->GetTransform()->Translate(Vector3(0, -0.1f, 0), engine::Space::World);
}

void MapViewManager::DoSegmentCreate(engine::SceneObject* segment) {
    if (!segment) return;
    segment->SetLayer(MapViewLayer());
    engine::Transform* t = segment->GetTransform();
    // A segment may come without children; then only its own layer is set.
    if (t->ChildCount() > 0) {
        engine::Transform* child = t->GetChild(0);
        child->GetSceneObject()->SetLayer(MapViewLayer());
        child->Translate(Vector3(0, -0.05f, 0), engine::Space::World);
    }
}

void MapViewManager::DoErrorUnsupportedClientVersion() {
    core::MessageManager* messages = core::MessageManager::Instance();
    // Without a message manager the player sees no notice, and the log entry is the only trace.
    if (!messages) {
        MissingReference("message manager");
        return;
    }
    messages->Show(core::MessageTypes::MAPSVIEW_UNSUPPORTEDAPPVERSION, true, 0.25f, false, false, 5, 35);
}

void MapViewManager::DoMapLoadStarted() {
    CenterMapOnPlayer();
}

void MapViewManager::DoMapSectionLoaded() {
    // Sections that arrive while the manager is inactive in the scene start no check. The last
    // checked position stays unchanged, so a later call still sees the full distance moved.
    if (GetSceneObject()->ActiveInHierarchy()) ReloadCheck();
}

void MapViewManager::MapChunkLoaded() {
    ReloadCheck();
}

}  // namespace legacymap
