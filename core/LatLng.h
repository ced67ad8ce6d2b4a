#pragma once

namespace core {

// One geographic coordinate in degrees. Shared by the location services, the app data manager's
// editor location and the latitude/longitude helpers, so it lives at the bottom of the game layer.
struct LatLng {
    double Lat = 0;
    double Lng = 0;

    LatLng() = default;
    LatLng(double lat, double lng) : Lat(lat), Lng(lng) {}
};

}  // namespace core
