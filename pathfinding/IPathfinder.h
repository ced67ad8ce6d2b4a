#pragma once
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"

namespace Zarvo::Pathfinding {

// Something that can build a navigation graph of the scene and answer path queries on it.
class IPathfinder {
public:
    virtual ~IPathfinder() = default;

    // Builds the graph, or rebuilds it from the scene as it is now.
    virtual void Graph() = 0;
    // The points of a path from `start` to `target`; none when there is no graph or no path.
    virtual std::optional<std::vector<engine::Vector3>> Waypoints(const engine::Vector3& start,
                                                                  const engine::Vector3& target) const = 0;
    // The usable point of the graph nearest to `position`.
    virtual engine::Vector3 ClosestPoint(const engine::Vector3& position) const = 0;
};

}  // namespace Zarvo::Pathfinding
