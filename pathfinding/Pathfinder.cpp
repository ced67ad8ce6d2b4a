/*
 * Turns the configured ground colliders into a queryable set of grids and draws them on request.
 * `Graph` creates one grid per ground, wraps them in a `MultiPathfinder` and has that graph them
 * all; `DrawGizmos` later walks the same object to show bounds and nodes.
 */
#include "pathfinding/Pathfinder.h"

#include "engine/core/DebugDraw.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "pathfinding/GridPathfinder.h"
#include "pathfinding/MultiPathfinder.h"

namespace Zarvo::Pathfinding {

Pathfinder::Pathfinder(const Pathfinder& other)
    : engine::Component(other),
      grounds(other.grounds),
      nodeSize(other.nodeSize),
      obstacleLayer(other.obstacleLayer),
      obstaclePadding(other.obstaclePadding),
      graphingMode(other.graphingMode),
      visualizeGraph(other.visualizeGraph) {}

void Pathfinder::WhenStarted() {
    if (graphingMode == GraphingMode::Start) Graph();
}

void Pathfinder::Graph() {
    // New grids are created on each call, so changed settings take effect on a rebuild. Code still
    // holding the earlier shared pointer keeps the earlier graphs.
    std::vector<std::shared_ptr<IPathfinder>> grids;
    grids.reserve(grounds.size());
    for (const auto& ground : grounds)
        grids.push_back(
            std::make_shared<GridPathfinder>(ground.Get(), nodeSize, obstacleLayer, obstaclePadding));
    auto multi = std::make_shared<MultiPathfinder>(std::move(grids));
    _pathfinder = multi;
    multi->Graph();
}

void Pathfinder::DrawGizmos() const {
    if (!visualizeGraph) return;
    auto* multi = dynamic_cast<const MultiPathfinder*>(_pathfinder.get());
    // The cast also gives null while `_pathfinder` is empty, so nothing is drawn before the first
    // `Graph`.
    if (!multi) return;
    auto& draw = engine::DebugDraw::Current();
    const engine::Color walkable(1, 1, 1, 0.25f);
    const engine::Color blocked(1, 0, 0, 0.25f);
    for (const auto& p : *multi) {
        auto* grid = dynamic_cast<const GridPathfinder*>(p.get());
        if (!grid) continue;
        engine::Bounds bounds = static_cast<engine::Bounds>(*grid);
        draw.WireBox(bounds.Center(), bounds.Size());
        const engine::Vector3 cube(grid->nodeSize, grid->nodeSize, grid->nodeSize);
        for (const Node& node : *grid) draw.SolidBox(node.position, cube, node.walkable ? walkable : blocked);
    }
}

}  // namespace Zarvo::Pathfinding
