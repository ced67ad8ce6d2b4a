#pragma once
#include <optional>
#include <utility>

#include "core/LatLng.h"

namespace core {

struct LatitudeLongitudeHelper {
    // The square (in degrees) around the coordinate: its south-west and north-east corners;
    // none for no coordinate.
    static std::optional<std::pair<LatLng, LatLng>> GetLatLngBox(const std::optional<LatLng>& center, double range) {
        if (!center) return std::nullopt;
        return std::pair{LatLng(center->Lat - range, center->Lng - range),
                         LatLng(center->Lat + range, center->Lng + range)};
    }
};

}  // namespace core
