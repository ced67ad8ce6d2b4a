/*
 * Shortens a path by dropping each waypoint whose two neighbours can be joined by a line free of
 * obstacles. The constructor makes one greedy pass from the start and edits its own copy of the
 * points.
 */
#include "pathfinding/paths/MinifiedPath.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace Zarvo::Pathfinding::Paths {

using engine::Vector3;

MinifiedPath::MinifiedPath(std::span<const Vector3> waypoints, int obstacleLayer, float stepSize)
    : _waypoints(waypoints.begin(), waypoints.end()) {
    // The negated comparison also rejects NaN.
    if (!(stepSize > 0.0f) || !std::isfinite(stepSize)) {
        // Zero would sample without end; the path is kept as it came.
        engine::Debug::LogError("MinifiedPath Error: Step size must be a positive number, not " +
                                std::to_string(stepSize));
        return;
    }
    size_t i = 1;
    while (i + 1 < _waypoints.size()) {
        if (IsFree(_waypoints[i - 1], _waypoints[i + 1], obstacleLayer, stepSize)) {
            // `i` stays put, so the same kept point is tried against the next one: in A B C D,
            // once B is dropped for A-C, A-D is tested.
            _waypoints.erase(_waypoints.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool MinifiedPath::IsFree(const Vector3& a, const Vector3& b, int obstacleLayer, float stepSize) {
    Vector3 d = b - a;
    float length = d.Magnitude();
    Vector3 direction = d.Normalized();
    // A length of 1 with a step of 0.4 gives 3 samples, at 0, 0.4 and 0.8; the last sphere, of
    // radius 0.2, reaches the end. Coinciding points give no samples and count as free.
    int samples = engine::Mathf::CeilToInt(length / stepSize);
    float radius = stepSize * 0.5f;
    for (int k = 0; k < samples; ++k) {
        Vector3 sample = a + direction * (static_cast<float>(k) * stepSize);
        if (!engine::Physics::OverlapSphere(sample, radius, obstacleLayer).empty()) return false;
    }
    return true;
}

}  // namespace Zarvo::Pathfinding::Paths
