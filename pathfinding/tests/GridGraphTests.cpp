// Graphing a scene: which nodes are walkable, where they stand, and the box that is graphed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pathfinding/GridPathfinder.h"
#include "pathfinding/MultiPathfinder.h"
#include "pathfinding/Pathfinder.h"
#include "pathfinding/tests/GridProbe.h"
#include "pathfinding/tests/SceneHelpers.h"

using engine::Bounds;
using engine::Vector2Int;
using engine::Vector3;
using pathfinding_test::Box;
using pathfinding_test::Ground;
using pathfinding_test::kObstacleMask;
using pathfinding_test::World;
using Zarvo::Pathfinding::GridPathfinder;
using Zarvo::Pathfinding::Node;
using Probe = Zarvo::Pathfinding::GridPathfinderProbe;

namespace {

// A snapshot: graphing again later does not change the copies returned here.
std::vector<Node> Nodes(const GridPathfinder& g) {
    return {g.begin(), g.end()};
}

// Nodes are stored with x outer and z inner, and Size().y is the count along z: on a 21 x 21 grid
// (10, 10) is element 10 * 21 + 10 = 220. The reference points into `nodes`, so with a temporary
// vector it is good only within the same expression. Indices are not checked.
const Node& NodeAt(const std::vector<Node>& nodes, const GridPathfinder& g, int x, int z) {
    return nodes[static_cast<size_t>(x * Probe::Size(g).y + z)];
}

}  // namespace

TEST(GridGraph, ObstacleBlocksABandThatGrowsWithPadding) {
    // A wall x in [0.1, 0.9] on the ground; nodes every 0.5 along x, none at an exact tangency.
    // The sphere's radius is 0.25, 0.75, 1.25 for padding 0, 1, 2.
    struct Case {
        int padding;
        // First and last blocked node, the wall widened by the radius and cut to the 0.5 grid.
        // Padding 1: 0.1 - 0.75 = -0.65 and 0.9 + 0.75 = 1.65, so the nodes from -0.5 to 1.5 are
        // blocked.
        float blockedFrom, blockedTo;
    } cases[] = {{0, 0.0f, 1.0f}, {1, -0.5f, 1.5f}, {2, -1.0f, 2.0f}};
    for (const auto& c : cases) {
        World w;
        auto* ground = Ground();
        Box("Wall", {0.5f, 0.5f, 0}, {0.8f, 1, 6});
        GridPathfinder g(ground, 0.5f, kObstacleMask, c.padding);
        g.Graph();
        ASSERT_EQ(Probe::Size(g), Vector2Int(21, 21));
        auto nodes = Nodes(g);
        // Columns 4 to 16 are x from -3 to 3, which takes in free nodes on both sides of the
        // widest band. Row 10 is z = 0, the middle of the wall, so its ends play no part.
        for (int x = 4; x <= 16; ++x) {
            const Node& n = NodeAt(nodes, g, x, 10);
            // Multiples of 0.5 are exact in a float, so comparing with the band's limits needs no
            // tolerance.
            float wx = -5 + 0.5f * x;
            bool blocked = wx >= c.blockedFrom && wx <= c.blockedTo;
            EXPECT_EQ(n.walkable, !blocked) << "padding " << c.padding << " x " << wx;
            // A blocked node over ground still stands on the ground, not on top of the wall.
            EXPECT_TRUE(n.position.Equals({wx, 0, 0})) << "padding " << c.padding << " x " << wx;
            EXPECT_EQ(n.coordinate, Vector2Int(x, 10));
        }
        EXPECT_TRUE(w.Errors().empty());
    }
}

TEST(GridGraph, ObstacleHitsBelowTheSurfaceCountOnlyWhenNotLower) {
    struct Case {
        const char* what;
        // The ground's top is at 0 and the boxes' tops are at -0.2, 0 and 0.5. An obstacle is
        // ignored only when it is strictly lower than the ground, so the tie at 0 blocks.
        Vector3 center, size;
        bool walkable;
    } cases[] = {
        {"inside the ground, below its top", {0, -0.5f, 0}, {2, 0.6f, 2}, true},
        {"top exactly at the ground's height", {0, -0.25f, 0}, {2, 0.5f, 2}, false},
        {"standing on the ground", {0, 0.25f, 0}, {2, 0.5f, 2}, false},
    };
    for (const auto& c : cases) {
        World w;
        auto* ground = Ground();
        Box("Obstacle", c.center, c.size);
        GridPathfinder g(ground, 0.5f, kObstacleMask, 0);
        g.Graph();
        auto nodes = Nodes(g);
        EXPECT_EQ(NodeAt(nodes, g, 10, 10).walkable, c.walkable) << c.what;
        EXPECT_TRUE(NodeAt(nodes, g, 10, 10).position.Equals({0, 0, 0})) << c.what;
        EXPECT_TRUE(NodeAt(nodes, g, 2, 2).walkable) << c.what;  // far from the obstacle
    }
}

TEST(GridGraph, NodesOverNoGroundAreBlockedAtTheOrigin) {
    // A round ground: the corners of its box lie over nothing.
    World w;
    auto* o = engine::SceneObject::Create("Dome");
    auto* dome = o->AddComponent<engine::SphereCollider>();
    dome->SetRadius(2);
    GridPathfinder g(dome, 0.5f, kObstacleMask, 0);
    g.Graph();
    // The sphere's box is 4 wide: 4 / 0.5 + 1 = 9 nodes a side.
    ASSERT_EQ(Probe::Size(g), Vector2Int(9, 9));
    for (const Node& n : g) {
        // Worked out from the coordinate, because a node that found no ground has no useful
        // position to read.
        float x = -2 + 0.5f * n.coordinate.x, z = -2 + 0.5f * n.coordinate.y;
        float r2 = x * x + z * z;
        // Nodes with r2 between 3.9 and 4.1 are not checked: at (2, 0) the ray only grazes the rim
        // and may hit or miss. Inside, the height is that of the sphere: (1.5, 1) has r2 = 3.25
        // and stands at about 0.866.
        if (r2 < 3.9f) {
            EXPECT_TRUE(n.walkable) << x << "," << z;
            EXPECT_NEAR(n.position.y, std::sqrt(4 - r2), 1e-4f);
        } else if (r2 > 4.1f) {
            EXPECT_FALSE(n.walkable) << x << "," << z;
            // The origin is only a filler here, so `walkable` has to be looked at before a
            // position is used.
            EXPECT_TRUE(n.position.Equals(Vector3::Zero()));
        }
    }
}

TEST(GridGraph, CoarseOrFlatBoxesGiveNodesAtTheEdges) {
    struct Case {
        Vector3 groundSize;
        float nodeSize;
        // Nodes along x, then along z. A length of 4 at node size 1 gives 5 nodes; a length of 1
        // at node size 3 still gets both edges, so 2.
        Vector2Int size;
    } cases[] = {
        {{1, 1, 1}, 3.0f, {2, 2}},  // node size larger than the box: its two edges
        {{0, 1, 4}, 1.0f, {1, 5}},  // flat along x: one node there, at the minimum
        {{4, 1, 0}, 1.0f, {5, 1}},
    };
    for (const auto& c : cases) {
        World w;
        auto* ground = Box("Ground", {0, 0, 0}, c.groundSize, 0);
        GridPathfinder g(ground, c.nodeSize, kObstacleMask, 0);
        g.Graph();
        ASSERT_EQ(Probe::Size(g), c.size);
        std::vector<Vector2Int> coords;
        for (const Node& n : g) coords.push_back(n.coordinate);
        std::vector<Vector2Int> expected;
        for (int x = 0; x < c.size.x; ++x)
            for (int z = 0; z < c.size.y; ++z) expected.emplace_back(x, z);  // x outer, z inner
        // The order is part of the contract: NodeAt and the test probe compute an index from it.
        EXPECT_EQ(coords, expected);
        // A flat axis has zero width, and a division by that width would give NaN.
        for (const Node& n : g) EXPECT_FALSE(std::isnan(n.position.x) || std::isnan(n.position.z));
        // Every node's position maps back to its own coordinate.
        for (const Node& n : g) {
            // Blocked nodes are left out because one that found no ground stands at the origin,
            // whatever its coordinate.
            if (n.walkable) {
                EXPECT_EQ(Probe::WorldToGrid(g, n.position), n.coordinate);
            }
        }
        EXPECT_TRUE(w.Errors().empty());
    }
}

TEST(GridGraph, BoxGrowsInOnePassByObstaclesTouchingIt) {
    World w;
    auto* ground = Ground();
    Box("Chained", {8, 0.5f, 0}, {2, 1, 2});  // touches only what "Near" adds, and comes first
    Box("Near", {6, 0.5f, 0}, {2, 1, 2});     // touches the ground's edge at x = 5
    Box("Far", {20, 0.5f, 0}, {2, 1, 2});
    Box("Scenery", {-6, 0.5f, 0}, {2, 1, 2}, 0);  // not on an obstacle layer
    GridPathfinder g(ground, 0.5f, kObstacleMask, 0);
    g.Graph();
    // The ground ends at x = 5, "Near" covers 5 to 7 and "Chained" 7 to 9. When "Chained" is
    // looked at the box still ends at 5, and it is not looked at again after "Near" has moved the
    // edge to 7. "Scenery" touches the edge at -5, but its layer keeps it out.
    Bounds b = static_cast<Bounds>(g);
    EXPECT_TRUE(b.Min().Equals({-5, -1, -5}));
    EXPECT_TRUE(b.Max().Equals({7, 1, 5}));
}

TEST(GridGraph, GroundLayerIsRestoredAndAFullLayerTableKeepsTheOldGraph) {
    World w;
    auto* ground = Ground(3);
    GridPathfinder g(ground, 0.5f, kObstacleMask, 0);
    g.Graph();
    EXPECT_EQ(ground->GetSceneObject()->Layer(), 3);
    const size_t count = Nodes(g).size();
    ASSERT_EQ(count, 21u * 21u);

    // Naming layers 8 to 31 leaves none free, so the next Graph has no spare layer to work with
    // and must give up.
    for (int layer = 8; layer < 32; ++layer)
        engine::LayerMask::SetLayerName(layer, "Layer" + std::to_string(layer));
    // Covers the centre node (10, 10), so a graph rebuilt in spite of the error would show that
    // node as blocked.
    Box("Late obstacle", {0, 0.5f, 0}, {2, 1, 2});
    g.Graph();
    // The layer has to be intact after the failed run too, not only after a successful one.
    EXPECT_EQ(ground->GetSceneObject()->Layer(), 3);
    ASSERT_EQ(w.Errors().size(), 1u);
    EXPECT_NE(w.Errors()[0].find("8 to 31"), std::string::npos);
    EXPECT_EQ(Nodes(g).size(), count);
    EXPECT_TRUE(NodeAt(Nodes(g), g, 10, 10).walkable);  // still the graph from before the obstacle
}

TEST(GridGraph, BadSettingsLogAndLeaveThatGridUngraphed) {
    struct Case {
        const char* what;
        // NaN fails every ordered comparison, so a test for `nodeSize <= 0` alone would let it
        // through.
        float nodeSize;
        int padding;
        bool withGround;
    } cases[] = {
        {"zero node size", 0.0f, 0, true},
        {"negative node size", -0.5f, 0, true},
        {"NaN node size", std::numeric_limits<float>::quiet_NaN(), 0, true},
        {"negative padding", 0.5f, -1, true},
        {"no ground", 0.5f, 0, false},
    };
    for (const auto& c : cases) {
        World w;
        auto* ground = Ground(3);
        GridPathfinder g(c.withGround ? ground : nullptr, c.nodeSize, kObstacleMask, c.padding);
        g.Graph();
        // Counted before Waypoints is called below, since asking an ungraphed grid for a path logs
        // an error of its own.
        EXPECT_EQ(w.Errors().size(), 1u) << c.what;
        EXPECT_TRUE(g.begin() == g.end()) << c.what;
        EXPECT_FALSE(g.Waypoints({0, 0, 0}, {1, 0, 1}).has_value()) << c.what;
        EXPECT_EQ(ground->GetSceneObject()->Layer(), 3) << c.what;
    }
    // A grid whose ground has gone does not stop the pathfinder's other grids.
    World w;
    auto* holder = engine::SceneObject::Create("Pathfinder");
    auto* pathfinder = holder->AddComponent<Zarvo::Pathfinding::Pathfinder>();
    // Graphing happens only in the explicit call, so the single error counted below comes from
    // that one run.
    pathfinder->graphingMode = Zarvo::Pathfinding::GraphingMode::OnDemand;
    pathfinder->nodeSize = 0.5f;
    // The missing ground comes first, so giving up at the first failure would leave the second
    // grid empty as well.
    pathfinder->grounds = {nullptr, Ground()};
    pathfinder->Graph();
    EXPECT_EQ(w.Errors().size(), 1u);
    auto* multi = dynamic_cast<Zarvo::Pathfinding::MultiPathfinder*>(pathfinder->GetPathfinder().get());
    ASSERT_NE(multi, nullptr);
    std::vector<size_t> counts;
    for (auto& p : *multi) {
        // The reference cast throws if an entry is not a grid, which fails the test rather than
        // skipping the entry.
        auto& grid = dynamic_cast<GridPathfinder&>(*p);
        counts.push_back(Nodes(grid).size());
    }
    // The grid without ground keeps its place with no nodes; the other has the full 441.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 21 * 21}));
}

TEST(GridGraph, SearchFindsItsWayAroundAGraphedWall) {
    World w;
    auto* ground = Ground();
    // The wall runs from z = -5, the ground's edge, to z = 3, so there is no way round at the low
    // end. The node row at 3 is still blocked and the first free one is 3.5.
    Box("Wall", {0, 0.5f, -1}, {0.6f, 1, 8});  // leaves a gap at z > 3
    GridPathfinder g(ground, 0.5f, kObstacleMask, 0);
    g.Graph();
    auto path = g.Waypoints({-2, 0, 0}, {2, 0, 0});
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->front().Equals({-2, 0, 0}));
    EXPECT_TRUE(path->back().Equals({2, 0, 0}));
    // Starts below every z on the ground, so the first point replaces it.
    float highest = -10;
    for (auto& p : *path) highest = std::max(highest, p.z);
    EXPECT_GT(highest, 3.0f);  // went round the wall's end
}
