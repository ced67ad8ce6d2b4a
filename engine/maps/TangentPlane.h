#pragma once
#include "engine/maps/MapTypes.h"

namespace engine::maps {

// A local tangent-plane projection around an origin on the WGS 84 ellipsoid, in 64-bit floating
// point, one unit per metre: east is +x, north is +z (here the plane's second axis), up is dropped.
// Working through earth-centred coordinates keeps the error within millimetres over the few
// kilometres a map loads, where an equirectangular shortcut drifts by metres.
class TangentPlane {
public:
    TangentPlane() : TangentPlane(GeoCoordinate{}) {}
    explicit TangentPlane(GeoCoordinate origin);

    const GeoCoordinate& Origin() const { return _origin; }

    // East and north offsets of a coordinate from the origin, in metres.
    void ToPlane(const GeoCoordinate& coordinate, double& east, double& north) const;
    // The coordinate whose projection is (east, north): the inverse of ToPlane.
    GeoCoordinate FromPlane(double east, double north) const;

private:
    GeoCoordinate _origin;
    double _originEcef[3] = {0, 0, 0};
    double _sinLat = 0, _cosLat = 1, _sinLng = 0, _cosLng = 1;
};

}  // namespace engine::maps
