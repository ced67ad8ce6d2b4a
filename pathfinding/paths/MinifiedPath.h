#pragma once
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "pathfinding/IPath.h"

namespace Zarvo::Pathfinding::Paths {

// A path without the waypoints that a straight, obstacle-free line can skip. The line test
// samples overlap spheres of diameter `stepSize` along it, so they touch end to end.
// Computed once in the constructor; the first and the last point always stay.
class MinifiedPath final : public IPath {
public:
    // A step size that is not positive leaves the points as they are (logged).
    MinifiedPath(std::span<const engine::Vector3> waypoints, int obstacleLayer, float stepSize);

    std::span<const engine::Vector3> Points() const override { return _waypoints; }

private:
    static bool IsFree(const engine::Vector3& a, const engine::Vector3& b, int obstacleLayer, float stepSize);

    std::vector<engine::Vector3> _waypoints;
};

}  // namespace Zarvo::Pathfinding::Paths
