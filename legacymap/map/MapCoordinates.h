#pragma once
#include "core/LatLng.h"
#include "engine/math/Vector3.h"

namespace legacymap {

// Coordinates to world positions for the map view: through the floating origin of the map service
// in the loaded scenes, or the world origin when no map service is loaded.
struct MapCoordinates {
    static engine::Vector3 ToWorld(const core::LatLng& coordinate);
};

}  // namespace legacymap
