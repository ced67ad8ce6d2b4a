/*
 * Writes a hand-made graph into a grid pathfinder's private state and calls its private steps
 * directly, so that searching can be tested apart from graphing. SetGrid has to run first on a
 * pathfinder that was never graphed, since the cell lookups depend on the size, bounds and nodes
 * it stores. The class keeps no state itself.
 */
#pragma once
#include <functional>
#include <vector>

#include "pathfinding/GridPathfinder.h"

namespace Zarvo::Pathfinding {

// Test access to the private steps of a grid pathfinder, and a way to give it a graph without
// building a scene: node (x, z) stands at (x * nodeSize, 0, z * nodeSize).
class GridPathfinderProbe {
public:
    static void SetGrid(GridPathfinder& g, int sizeX, int sizeZ,
                        const std::function<bool(int, int)>& walkable) {
        g._size = engine::Vector2Int(sizeX, sizeZ);
        // The bounds run from the first node to the last, so n nodes span n - 1 steps: 5 nodes at
        // 0.5 span 2.
        g._bounds.SetMinMax(engine::Vector3(0, 0, 0),
                            engine::Vector3((sizeX - 1) * g.nodeSize, 0, (sizeZ - 1) * g.nodeSize));
        g._grid.assign(static_cast<size_t>(sizeX * sizeZ), Node{});
        for (int x = 0; x < sizeX; ++x)
            for (int z = 0; z < sizeZ; ++z) {
                Node& n = g._grid[static_cast<size_t>(x * sizeZ + z)];
                n.coordinate = engine::Vector2Int(x, z);
                n.position = engine::Vector3(x * g.nodeSize, 0, z * g.nodeSize);
                n.walkable = walkable(x, z);
            }
        g._graphed = true;
        // Search data left from an earlier grid would not fit the new cells.
        g.ForgetSearch();
    }
    static engine::Vector3 At(const GridPathfinder& g, int x, int z) {
        return {x * g.nodeSize, 0, z * g.nodeSize};
    }
    static int GridCost(engine::Vector2Int a, engine::Vector2Int b) { return GridPathfinder::GridCost(a, b); }
    static std::vector<Node> Neighbors(const GridPathfinder& g, engine::Vector2Int c, int ring) {
        return g.Neighbors(c, ring);
    }
    static Node ClosestNode(const GridPathfinder& g, const engine::Vector3& p) { return g.ClosestNode(p); }
    static engine::Vector2Int Size(const GridPathfinder& g) { return g._size; }
    static engine::Vector2Int WorldToGrid(const GridPathfinder& g, const engine::Vector3& p) {
        return g.WorldToGrid(p, true);
    }
};

}  // namespace Zarvo::Pathfinding
