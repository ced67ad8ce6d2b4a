#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "pathfinding/IPathfinder.h"

namespace Zarvo::Pathfinding {

enum class GraphingMode {
    Start = 0,     // graph when the component starts
    OnDemand = 1,  // only when `Graph` is called
};

// Builds the navigation graphs of a scene: one grid per ground collider, all wrapped in one
// `MultiPathfinder` (also when there is only one ground).
class Pathfinder : public engine::Component {
public:
    Pathfinder() = default;
    // A copy takes the settings; its graphs are built anew.
    Pathfinder(const Pathfinder& other);

    // One walkable surface per entry.
    std::vector<engine::Ref<engine::Collider>> grounds;
    float nodeSize = 0.4f;
    // Layer mask of the obstacles.
    int obstacleLayer = 0;
    // Clearance kept around obstacles, in nodes.
    int obstaclePadding = 2;
    GraphingMode graphingMode = GraphingMode::Start;
    bool visualizeGraph = true;

    // Absent until `Graph` has run.
    const std::shared_ptr<IPathfinder>& GetPathfinder() const { return _pathfinder; }

    // Builds (or rebuilds) the graphs from the scene as it is now.
    void Graph();

    // The graph overlay: each grid's bounds as a wire box, each node as a translucent cube (white
    // when walkable, red when not). Recorded in the engine's debug drawing.
    void DrawGizmos() const;

    void WhenStarted() override;

private:
    std::shared_ptr<IPathfinder> _pathfinder;
};

}  // namespace Zarvo::Pathfinding
