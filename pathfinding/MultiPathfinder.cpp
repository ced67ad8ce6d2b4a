/*
 * Answers path queries over several unconnected graphs by chaining them greedily. The walk in
 * `WaypointSegments` picks the unused pathfinder nearest to the current point, asks it for a path
 * towards the final target and continues from where that path ends. It stops after the pathfinder
 * nearest to the target, which is chosen before the first step. `Waypoints` flattens that result.
 */
#include "pathfinding/MultiPathfinder.h"

namespace Zarvo::Pathfinding {

using engine::Vector3;

MultiPathfinder::MultiPathfinder(std::vector<std::shared_ptr<IPathfinder>> pathfinders) {
    // A null entry could only crash later; it is left out.
    for (auto& p : pathfinders)
        if (p) _pathfinders.push_back(std::move(p));
}

void MultiPathfinder::Graph() {
    for (auto& p : _pathfinders) p->Graph();
}

// Squared distances are enough for a comparison. Distances of 4, 1, 1 give index 2, because the
// second 1 replaces the first.
int MultiPathfinder::ClosestPathfinderIndex(const std::vector<IPathfinder*>& pathfinders,
                                            const Vector3& point) {
    int best = 0;
    float bestDistance = (pathfinders[0]->ClosestPoint(point) - point).SqrMagnitude();
    for (int i = 1; i < static_cast<int>(pathfinders.size()); ++i) {
        float d = (pathfinders[static_cast<size_t>(i)]->ClosestPoint(point) - point).SqrMagnitude();
        // The running best stays only while strictly nearer.
        if (!(bestDistance < d)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<std::vector<std::vector<Vector3>>> MultiPathfinder::WaypointSegments(
    const Vector3& start, const Vector3& target) const {
    if (_pathfinders.empty()) return std::nullopt;
    std::vector<IPathfinder*> remaining;
    remaining.reserve(_pathfinders.size());
    for (auto& p : _pathfinders) remaining.push_back(p.get());
    IPathfinder* last = remaining[static_cast<size_t>(ClosestPathfinderIndex(remaining, target))];

    std::vector<std::vector<Vector3>> segments;
    Vector3 from = start;
    while (!remaining.empty()) {
        int index = ClosestPathfinderIndex(remaining, from);
        IPathfinder* p = remaining[static_cast<size_t>(index)];
        // Each pathfinder is used at most once, which bounds the loop. Erasing keeps the order of
        // the rest, and the tie rule depends on that order.
        remaining.erase(remaining.begin() + index);
        auto w = p->Waypoints(from, target);
        if (!w) return std::nullopt;
        segments.push_back(std::move(*w));
        if (p == last) break;
        // An empty segment has no end point, so the next search starts from the same place.
        if (!segments.back().empty()) from = segments.back().back();
    }
    return segments;
}

std::optional<std::vector<Vector3>> MultiPathfinder::Waypoints(const Vector3& start,
                                                               const Vector3& target) const {
    auto segments = WaypointSegments(start, target);
    if (!segments) return std::nullopt;
    std::vector<Vector3> points;
    for (auto& segment : *segments) points.insert(points.end(), segment.begin(), segment.end());
    return points;
}

Vector3 MultiPathfinder::ClosestPoint(const Vector3& position) const {
    Vector3 best = Vector3::Zero();
    float bestDistance = 0;
    bool any = false;
    for (auto& p : _pathfinders) {
        Vector3 point = p->ClosestPoint(position);
        float d = (point - position).SqrMagnitude();
        // `any` lets the first point in whatever its distance. Without pathfinders the result
        // stays (0, 0, 0).
        if (!any || d < bestDistance) {
            best = point;
            bestDistance = d;
            any = true;
        }
    }
    return best;
}

}  // namespace Zarvo::Pathfinding
