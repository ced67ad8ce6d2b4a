#pragma once
#include <string>

#include "core/LatLng.h"

namespace legacymap {

// A playable place of the map: its key, where it is and what it carries.
struct PlayableLocation {
    std::string PlaceId;
    core::LatLng Location;
    std::string Payload;
};

}  // namespace legacymap
