#pragma once
#include <string>

#include "core/LatLng.h"

namespace legacymap {

// A place on the map.
struct MapLocation {
    std::string PlaceId;
    core::LatLng Location;
    std::string Payload;
};

}  // namespace legacymap
