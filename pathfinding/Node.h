#pragma once
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Zarvo::Pathfinding {

// One sample of a grid graph. Kept small: a graph holds one per grid cell in a flat array.
struct Node {
    // x index and z index in the grid (z is stored in `y`).
    engine::Vector2Int coordinate;
    // Where the node's downward ray met the ground; (0, 0, 0) when it met nothing.
    engine::Vector3 position;
    bool walkable = false;

    // "No node": what lookups give when they find none. Recognise it by `walkable`, never by
    // coordinate, since (0, 0) is also a real node.
    static constexpr Node Empty() { return {}; }
};

}  // namespace Zarvo::Pathfinding
