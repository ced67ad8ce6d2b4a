/*
 * Brings the map service up and down on the component's own scene object and forwards its load
 * errors. Init runs LoadMap, which creates the services if needed and sets the floating origin
 * from LatLng, then raises OnInit. UpdateLatLng moves that origin later, and CleanupMapService,
 * also reached through Disable, undoes the setup. Reports of bad places go through the second
 * service, so they need a completed setup.
 */
#include "legacymap/map/MapWrapperLight.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/maps/MapsService.h"
#include "engine/maps/PlayableLocationsService.h"
#include "legacymap/map/MapServiceSupport.h"

namespace legacymap {

namespace {

// Both strings must end together, so "Others" does not match "Other": the loop stops at i = 5 with
// one character left over. The casts to unsigned char are needed because std::tolower is undefined
// for negative char values.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// An unmatched key gives nullopt rather than falling back to Other, so ReportBadPoint can refuse
// it by name.
std::optional<engine::maps::BadLocationReason> ParseReason(const std::string& key) {
    using R = engine::maps::BadLocationReason;
    static constexpr std::array<std::pair<const char*, R>, 4> reasons{{{"Other", R::Other},
                                                                      {"NotPedestrianAccessible", R::NotPedestrianAccessible},
                                                                      {"NotOpenToPublic", R::NotOpenToPublic},
                                                                      {"PermanentlyClosed", R::PermanentlyClosed}}};
    for (const auto& [name, reason] : reasons)
        if (EqualsIgnoringCase(key, name)) return reason;
    return std::nullopt;
}

}  // namespace

// The key is handed over when SetupMapService creates a service. One set through SetApiKey after
// that is used only at the next creation.
MapWrapperLight::MapWrapperLight() : _apiKey(mapservice::LocalApiKey()) {}

void MapWrapperLight::Disable() {
    ComponentSetup::Disable();
    CleanupMapService();
}

void MapWrapperLight::SetupMapService() {
    // Makes repeated LoadMap calls reuse the service instead of adding a second one and
    // subscribing twice.
    if (_mapsService) return;
    engine::maps::MapsService* service = mapservice::AddMapsService(*GetSceneObject(), _apiKey);
    _mapsService = service;
    service->Events.LoadError += engine::Bind(this, &MapWrapperLight::OnMapLoadError);
    _playableLocationsService = GetSceneObject()->AddComponent<engine::maps::PlayableLocationsService>();
}

// Can be called again after a cleanup, for instance UnloadMap followed by Disable: each service is
// handled only if its reference is still set.
void MapWrapperLight::CleanupMapService() {
    if (_playableLocationsService) engine::Destroy(_playableLocationsService.Get());
    _playableLocationsService = nullptr;
    if (!_mapsService) return;
    // The handler is removed while the service still exists, with the same object and method that
    // SetupMapService bound.
    _mapsService->Events.LoadError -= engine::Bind(this, &MapWrapperLight::OnMapLoadError);
    engine::Destroy(_mapsService.Get());
    _mapsService = nullptr;
}

void MapWrapperLight::Init() {
    LoadMap();
    if (OnInit) OnInit();
}

void MapWrapperLight::LoadMap() {
    SetupMapService();
    // LatLng is read here, so it has to be set before loading; a later change takes effect through
    // UpdateLatLng.
    if (_mapsService) _mapsService->InitFloatingOrigin(mapservice::ToGeo(LatLng));
}

void MapWrapperLight::UpdateLatLng() {
    if (_mapsService) _mapsService->MoveFloatingOrigin(mapservice::ToGeo(LatLng));
}

engine::maps::MapsService* MapWrapperLight::GetMapsService() const { return _mapsService.Get(); }

engine::maps::PlayableLocationsService* MapWrapperLight::GetPlayableLocationsService() const {
    return _playableLocationsService.Get();
}

void MapWrapperLight::ErrorUnsupportedClientVersion() {
    if (OnErrorUnsupportedClientVersion) OnErrorUnsupportedClientVersion();
}

void MapWrapperLight::OnMapLoadError(engine::maps::MapLoadErrorArgs& args) {
    if (mapservice::HandleLoadError(args, GetSceneObject())) ErrorUnsupportedClientVersion();
}

void MapWrapperLight::ReportBadPoint(const std::string& placeId, const std::string& reasonKey,
                                     const std::string& reasonDetails, std::function<void(const MapStatus&)> callback) {
    // Holds the callback by reference, so it may be used only before the callback is moved into
    // the response handler below.
    auto answer = [&callback](std::string message) {
        if (callback) callback(MapStatus{true, std::move(message)});
    };
    if (!_playableLocationsService) return answer("No playable locations service to report to");
    std::optional<engine::maps::BadLocationReason> reason = ParseReason(reasonKey);
    if (!reason) return answer("Unknown bad-location reason: " + reasonKey);
    engine::SceneObject* serviceObject = _playableLocationsService->GetSceneObject();
    const bool wasActive = serviceObject->ActiveSelf();
    serviceObject->SetActive(true);
    // The object is activated for the report and put back to its earlier state when the response
    // comes. The reference lets the handler notice that the object has been destroyed meanwhile.
    engine::Ref<engine::SceneObject> object(serviceObject);
    _playableLocationsService->ReportBadLocation(
        {placeId, *reason, reasonDetails},
        [object, wasActive, callback = std::move(callback)](const engine::maps::ReportResponse& response) {
            if (object) object->SetActive(wasActive);
            if (callback) callback(MapStatus{response.IsError, response.ErrorText});
        });
}

}  // namespace legacymap
