#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "pathfinding/IPathfinder.h"

namespace Zarvo::Pathfinding {

// Several pathfinders (one per ground surface, say) joined into one. A path across surfaces is
// one segment per surface, each searched in its own graph towards the final target and simply
// joined to the next; the graphs are not connected to each other.
class MultiPathfinder final : public IPathfinder {
public:
    explicit MultiPathfinder(std::vector<std::shared_ptr<IPathfinder>> pathfinders);

    // Graphs every pathfinder, in order.
    void Graph() override;
    // The segments of `WaypointSegments`, concatenated; the meeting points are not merged.
    std::optional<std::vector<engine::Vector3>> Waypoints(const engine::Vector3& start,
                                                          const engine::Vector3& target) const override;
    // One point list per surface used, in walking order; none when any segment has no path.
    std::optional<std::vector<std::vector<engine::Vector3>>> WaypointSegments(
        const engine::Vector3& start, const engine::Vector3& target) const;
    // The nearest of the pathfinders' closest points; of equal distances the first wins.
    engine::Vector3 ClosestPoint(const engine::Vector3& position) const override;

    // The pathfinders, in order.
    auto begin() const { return _pathfinders.begin(); }
    auto end() const { return _pathfinders.end(); }

private:
    // Of equal distances the last one wins. `pathfinders` must not be empty.
    static int ClosestPathfinderIndex(const std::vector<IPathfinder*>& pathfinders,
                                      const engine::Vector3& point);

    std::vector<std::shared_ptr<IPathfinder>> _pathfinders;
};

}  // namespace Zarvo::Pathfinding
