#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "pathfinding/IPathfinder.h"
#include "pathfinding/Node.h"

namespace Zarvo::Pathfinding {

// The pathfinder of one walkable surface (the "ground" collider). `Graph` samples a box around
// the ground on a regular grid, one downward ray (where is the surface?) and one downward sphere
// cast (does an obstacle stand here?) per node; `Waypoints` runs an A* search with integer octile
// costs over the result.
//
// The graph is built once and then only read: nodes live in one flat array indexed by grid
// coordinate. The search keeps its own flat copy of the grid with a blocked border, so that a
// neighbour is a fixed index offset away, and reuses its per-cell state between calls (a stamp
// per search instead of clearing). Main thread only.
class GridPathfinder final : public IPathfinder {
public:
    // Stores the values; graphs nothing yet.
    GridPathfinder(engine::Collider* ground, float nodeSize, int obstacleLayer, int obstaclePadding);
    GridPathfinder(const GridPathfinder& other);
    GridPathfinder& operator=(const GridPathfinder&) = delete;
    ~GridPathfinder() override;

    // Wanted distance between neighbouring nodes, in world units.
    const float nodeSize;

    // Builds the graph from the scene as it is now. Bad settings (node size not positive, negative
    // padding, no ground) log an error and leave this grid without a graph; when no layer from 8
    // to 31 is free for the ground, the error is logged and the previous graph stays.
    void Graph() override;
    // The path from the node nearest to `start` to the node nearest to `target`, the last point
    // moved onto the target when it lies within nodeSize * sqrt(2). None without a graph (logged),
    // when either end has no usable node, or when the two nodes are not connected.
    std::optional<std::vector<engine::Vector3>> Waypoints(const engine::Vector3& start,
                                                          const engine::Vector3& target) const override;
    // The position of the usable node nearest to `position`; (0, 0, 0) when there is none.
    engine::Vector3 ClosestPoint(const engine::Vector3& position) const override;

    // The nodes, x outer and z inner; nothing before the first `Graph`.
    std::vector<Node>::const_iterator begin() const { return _grid.begin(); }
    std::vector<Node>::const_iterator end() const { return _grid.end(); }

    // The region that was graphed.
    explicit operator engine::Bounds() const { return _bounds; }

    // Nodes taken from the open set by the last `Waypoints` search (for measurements).
    int LastExpandedCount() const { return _lastExpanded; }

private:
    friend class GridPathfinderProbe;  // test access to the private steps

    // Per-search state, sized to the grid and reused between searches (defined with the search).
    struct Search;
    // Drops the search state; the next search builds it from the graph as it is then.
    void ForgetSearch() const;

    static int GridCost(const engine::Vector2Int& a, const engine::Vector2Int& b);
    // The ring of cells at Chebyshev distance ring + 1 around the origin, in search order: by
    // cost, ties in clockwise order from the (-d, +d) corner.
    static std::vector<engine::Vector2Int> RingOffsets(int ring);
    std::vector<Node> Neighbors(const engine::Vector2Int& coordinate, int ring) const;
    Node ClosestNode(const engine::Vector3& position) const;
    engine::Vector2Int WorldToGrid(const engine::Vector3& position, bool clamp) const;

    bool Inside(const engine::Vector2Int& c) const {
        return c.x >= 0 && c.y >= 0 && c.x < _size.x && c.y < _size.y;
    }
    int IndexOf(const engine::Vector2Int& c) const { return c.x * _size.y + c.y; }

    engine::Ref<engine::Collider> _ground;
    int _obstacleLayer;
    int _obstaclePadding;
    engine::Bounds _bounds;
    bool _graphed = false;
    std::vector<Node> _grid;  // [x, z] at x * _size.y + z
    engine::Vector2Int _size;
    mutable std::unique_ptr<Search> _search;
    mutable int _lastExpanded = 0;
};

}  // namespace Zarvo::Pathfinding
