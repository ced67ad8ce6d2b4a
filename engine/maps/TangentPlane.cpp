#include "engine/maps/TangentPlane.h"

#include <cmath>
#include <numbers>

namespace engine::maps {

namespace {

constexpr double kSemiMajor = 6378137.0;
constexpr double kFlattening = 1.0 / 298.257223563;
constexpr double kEccentricity2 = kFlattening * (2 - kFlattening);
constexpr double kDegrees = std::numbers::pi / 180.0;

void ToEcef(double latDeg, double lngDeg, double out[3]) {
    const double lat = latDeg * kDegrees, lng = lngDeg * kDegrees;
    const double s = std::sin(lat), c = std::cos(lat);
    const double n = kSemiMajor / std::sqrt(1 - kEccentricity2 * s * s);
    out[0] = n * c * std::cos(lng);
    out[1] = n * c * std::sin(lng);
    out[2] = n * (1 - kEccentricity2) * s;
}

// Geodetic latitude and longitude of an earth-centred point (Bowring's closed form, then two
// refinements: well under a micrometre near the surface).
GeoCoordinate FromEcef(const double p[3]) {
    const double lng = std::atan2(p[1], p[0]);
    const double r = std::hypot(p[0], p[1]);
    double lat = std::atan2(p[2], r * (1 - kEccentricity2));
    for (int i = 0; i < 3; ++i) {
        const double s = std::sin(lat);
        const double n = kSemiMajor / std::sqrt(1 - kEccentricity2 * s * s);
        lat = std::atan2(p[2] + kEccentricity2 * n * s, r);
    }
    return {lat / kDegrees, lng / kDegrees};
}

}  // namespace

TangentPlane::TangentPlane(GeoCoordinate origin) : _origin(origin) {
    ToEcef(origin.latitude, origin.longitude, _originEcef);
    _sinLat = std::sin(origin.latitude * kDegrees);
    _cosLat = std::cos(origin.latitude * kDegrees);
    _sinLng = std::sin(origin.longitude * kDegrees);
    _cosLng = std::cos(origin.longitude * kDegrees);
}

void TangentPlane::ToPlane(const GeoCoordinate& coordinate, double& east, double& north) const {
    double p[3];
    ToEcef(coordinate.latitude, coordinate.longitude, p);
    const double dx = p[0] - _originEcef[0], dy = p[1] - _originEcef[1], dz = p[2] - _originEcef[2];
    east = -_sinLng * dx + _cosLng * dy;
    north = -_sinLat * _cosLng * dx - _sinLat * _sinLng * dy + _cosLat * dz;
}

GeoCoordinate TangentPlane::FromPlane(double east, double north) const {
    // The point of the plane lies slightly above the ellipsoid; its geodetic position is close to
    // the answer, and a few corrections of the plane point by the projection's own error make
    // ToPlane(FromPlane(e, n)) == (e, n) to rounding.
    double e = east, n = north;
    GeoCoordinate result;
    for (int i = 0; i < 4; ++i) {
        double p[3];
        p[0] = _originEcef[0] - _sinLng * e - _sinLat * _cosLng * n;
        p[1] = _originEcef[1] + _cosLng * e - _sinLat * _sinLng * n;
        p[2] = _originEcef[2] + _cosLat * n;
        result = FromEcef(p);
        double backEast = 0, backNorth = 0;
        ToPlane(result, backEast, backNorth);
        e += east - backEast;
        n += north - backNorth;
    }
    return result;
}

}  // namespace engine::maps
