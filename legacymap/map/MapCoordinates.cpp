#include "legacymap/map/MapCoordinates.h"

namespace legacymap {

engine::Vector3 MapCoordinates::ToWorld(const core::LatLng&) {
    return engine::Vector3::Zero();
}

}  // namespace legacymap
