#pragma once
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "pathfinding/IPath.h"

namespace Zarvo::Pathfinding::Paths {

// A path replaced by a sampled Catmull-Rom spline through its points. Each input segment gives
// `pointsPerSegment` samples, both ends included, so inner points appear twice in a row.
// Computed once in the constructor.
class SmoothPath final : public IPath {
public:
    // The value is also the spline's exponent factor: alpha = value * 0.5.
    enum class SplineType { UniformCatmullRom = 0, CentripetalCatmullRom = 1, ChordalCatmullRom = 2 };

    // One piece of the spline, from `_pointA` to `_pointB`, with its knots.
    class CatmullRomSegment {
    public:
        CatmullRomSegment(const engine::Vector3& controlA, const engine::Vector3& pointA,
                          const engine::Vector3& pointB, const engine::Vector3& controlB, SplineType type);
        // The point at t from 0 (point A) to 1 (point B).
        engine::Vector3 operator[](float t) const;

    private:
        static float T(float t, const engine::Vector3& a, const engine::Vector3& b, SplineType type);

        engine::Vector3 _controlA, _pointA, _pointB, _controlB;
        float _t0, _t1, _t2, _t3;
    };

    // Fewer than 2 points, or fewer than 2 points per segment, log the out-of-range error and
    // keep the points as they came; `IsValid` then reports false.
    SmoothPath(std::span<const engine::Vector3> waypoints, int pointsPerSegment, SplineType type);

    std::span<const engine::Vector3> Points() const override { return _waypoints; }
    bool IsValid() const { return _valid; }

private:
    std::vector<engine::Vector3> _waypoints;
    bool _valid = false;
};

}  // namespace Zarvo::Pathfinding::Paths
