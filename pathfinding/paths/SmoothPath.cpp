/*
 * Replaces a list of points with samples of a Catmull-Rom spline that passes through them. The
 * constructor adds a control point at each end, slides a window of four points along the list and
 * samples one `CatmullRomSegment` per window. The spline type affects only the knot spacing
 * computed by `T`; the evaluation is the same for all types.
 */
#include "pathfinding/paths/SmoothPath.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace Zarvo::Pathfinding::Paths {

using engine::Vector3;

namespace {

// Linear interpolation between two knots; a zero-length interval yields its start point
// (two equal points under the centripetal or chordal type make one).
Vector3 Blend(const Vector3& a, const Vector3& b, float ta, float tb, float u) {
    float span = tb - ta;
    if (span == 0.0f) return a;
    // `u` may lie outside `ta` to `tb`, and the formula then extrapolates. The outer blends `a1`
    // and `a3` rely on this, as `u` runs only between the two middle knots.
    return (tb - u) / span * a + (u - ta) / span * b;
}

}  // namespace

SmoothPath::CatmullRomSegment::CatmullRomSegment(const Vector3& controlA, const Vector3& pointA,
                                                 const Vector3& pointB, const Vector3& controlB,
                                                 SplineType type)
    : _controlA(controlA), _pointA(pointA), _pointB(pointB), _controlB(controlB) {
    _t0 = 0.0f;
    _t1 = T(_t0, controlA, pointA, type);
    _t2 = T(_t1, pointA, pointB, type);
    _t3 = T(_t2, pointB, controlB, type);
}

float SmoothPath::CatmullRomSegment::T(float t, const Vector3& a, const Vector3& b, SplineType type) {
    float alpha = static_cast<float>(static_cast<int>(type)) * 0.5f;
    // The exponent is halved again because the distance is squared. For the centripetal type alpha
    // is 0.5, so a distance of 4 gives 16 to the power 0.25, a knot step of 2.
    return t + engine::Mathf::Pow((b - a).SqrMagnitude(), alpha * 0.5f);
}

Vector3 SmoothPath::CatmullRomSegment::operator[](float t) const {
    // Barry-Goldman pyramid over the knots.
    float u = _t1 + (_t2 - _t1) * t;
    Vector3 a1 = Blend(_controlA, _pointA, _t0, _t1, u);
    Vector3 a2 = Blend(_pointA, _pointB, _t1, _t2, u);
    Vector3 a3 = Blend(_pointB, _controlB, _t2, _t3, u);
    Vector3 b1 = Blend(a1, a2, _t0, _t2, u);
    Vector3 b2 = Blend(a2, a3, _t1, _t3, u);
    return Blend(b1, b2, _t1, _t2, u);
}

SmoothPath::SmoothPath(std::span<const Vector3> waypoints, int pointsPerSegment, SplineType type)
    : _waypoints(waypoints.begin(), waypoints.end()) {
    if (_waypoints.size() < 2 || pointsPerSegment < 2) {
        engine::Debug::LogError(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
        return;
    }
    std::vector<Vector3> extended;
    extended.reserve(_waypoints.size() + 2);
    const size_t n = _waypoints.size();
    // Every segment needs a neighbour on both sides, so each end gets its inner neighbour mirrored
    // across it: points at x = 0 and x = 1 add one at x = -1 and one at x = 2.
    extended.push_back(_waypoints[0] + (_waypoints[0] - _waypoints[1]));
    extended.insert(extended.end(), _waypoints.begin(), _waypoints.end());
    extended.push_back(_waypoints[n - 1] + (_waypoints[n - 1] - _waypoints[n - 2]));

    std::vector<Vector3> samples;
    samples.reserve((n - 1) * static_cast<size_t>(pointsPerSegment));
    // Dividing by one less than the count puts the last sample exactly at t = 1. The check for at
    // least 2 points per segment keeps this from being zero.
    const float last = static_cast<float>(pointsPerSegment - 1);
    // Four waypoints make 6 extended points and 3 windows, one per original segment.
    for (size_t i = 0; i + 3 < extended.size(); ++i) {
        CatmullRomSegment segment(extended[i], extended[i + 1], extended[i + 2], extended[i + 3], type);
        for (int k = 0; k < pointsPerSegment; ++k) samples.push_back(segment[static_cast<float>(k) / last]);
    }
    _waypoints = std::move(samples);
    _valid = true;
}

}  // namespace Zarvo::Pathfinding::Paths
