/*
 * Small helpers around the map service: coordinate conversion, key lookup, creation and the
 * load-error rule. What LocalApiKey returns can go straight to AddMapsService, empty or not.
 * HandleLoadError answers both ways: through its return value and through the Retry flag it sets
 * in the caller's arguments.
 */
#include "legacymap/map/MapServiceSupport.h"

#include <nlohmann/json.hpp>

#include "backend/content/BuiltInData.h"
#include "engine/core/SceneObject.h"
#include "engine/maps/MapsService.h"
#include "host/log/DeveloperLog.h"

namespace legacymap::mapservice {

engine::maps::GeoCoordinate ToGeo(const core::LatLng& latLng) { return {latLng.Lat, latLng.Lng}; }

core::LatLng ToLatLng(const engine::maps::GeoCoordinate& coordinate) {
    return core::LatLng(coordinate.latitude, coordinate.longitude);
}

std::string LocalApiKey() {
    static constexpr const char* kFile = "MapsSettings.local.json";
    if (!backend::BuiltInData::Exists(kFile)) return {};
    std::optional<std::string> text = backend::BuiltInData::Read(kFile);
    if (!text) return {};
    // Exceptions are off, so malformed text yields a discarded value; that is not an object and
    // ends in the same error branch as a missing key.
    nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    auto key = settings.is_object() ? settings.find("apiKey") : settings.end();
    if (!settings.is_object() || key == settings.end() || !key->is_string()) {
        // Never echo the file: it holds the key.
        host::DeveloperLog::LogError(std::string(kFile) + " has no \"apiKey\" text; the map service gets none");
        return {};
    }
    return key->get<std::string>();
}

engine::maps::MapsService* AddMapsService(engine::SceneObject& root, const std::string& apiKey) {
    // The service is added and set up while the object is inactive, so activation finds the key
    // already given.
    root.SetActive(false);
    auto* service = root.AddComponent<engine::maps::MapsService>();
    service->SetApiKey(apiKey);
    service->SetModeledStructuresEnabled(false);
    root.SetActive(true);
    return service;
}

bool HandleLoadError(engine::maps::MapLoadErrorArgs& args, engine::SceneObject* context) {
    if (args.DetailedErrorCode == engine::maps::MapLoadErrorCode::ClientVersionUnsupported) return true;
    // Attempt 5 still asks for another try, attempt 6 does not. IsRetriable affects only the log
    // level below, not this flag.
    args.Retry = args.Attempts < 6;
    const std::string line = "Map load error: attempts " + std::to_string(args.Attempts) + ", retriable " +
                             (args.IsRetriable ? "true" : "false") + ", code " +
                             engine::maps::ToString(args.DetailedErrorCode);
    if (args.Attempts <= 5 && args.IsRetriable)
        host::DeveloperLog::LogWarning(line, context);
    else
        host::DeveloperLog::LogError(line, context);
    return false;
}

}  // namespace legacymap::mapservice
