#include "legacymap/map/MapCoordinates.h"

#include "engine/maps/MapsService.h"
#include "legacymap/map/MapServiceSupport.h"

namespace legacymap {

engine::Vector3 MapCoordinates::ToWorld(const core::LatLng& coordinate) {
    // An inactive map root still holds its service's floating origin.
    engine::maps::MapsService* service = engine::maps::MapsService::FindInLoadedScenes();
    return service ? service->FromLatLngToVector3(mapservice::ToGeo(coordinate)) : engine::Vector3::Zero();
}

}  // namespace legacymap
