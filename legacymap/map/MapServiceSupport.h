#pragma once
#include <string>

#include "core/LatLng.h"
#include "engine/maps/MapTypes.h"

namespace engine {
class SceneObject;
}
namespace engine::maps {
class MapsService;
class PlayableLocationsService;
}  // namespace engine::maps

// What both map wrappers do alike with the map service.
namespace legacymap::mapservice {

engine::maps::GeoCoordinate ToGeo(const core::LatLng& latLng);
core::LatLng ToLatLng(const engine::maps::GeoCoordinate& coordinate);

// The map service's key from the untracked local settings ("MapsSettings.local.json" in the
// built-in data, {"apiKey": "..."}); empty when there is none.
std::string LocalApiKey();

// Adds the map service to `root` while it is inactive (key given, modelled structures off),
// activates `root` again, and returns the service. The playable-location service is added
// separately, after the subscriptions.
engine::maps::MapsService* AddMapsService(engine::SceneObject& root, const std::string& apiKey);

// The load-error rule: true for an unsupported client version (to be reported, not logged);
// otherwise the retry flag is set while attempts < 6 and the error is logged, as a warning for a
// retriable one up to the fifth attempt, else as an error. The line carries the attempt count,
// the retriable flag and the code, nothing of the request.
bool HandleLoadError(engine::maps::MapLoadErrorArgs& args, engine::SceneObject* context);

}  // namespace legacymap::mapservice
