/*
 * Checks how MinifiedPath thins a list of points: inner points go where the straight shortcut past
 * them is clear of obstacles, and stay where it is blocked. Each test makes a World first, adds
 * boxes as needed, then builds the path and compares what is left of it.
 */
#include <gtest/gtest.h>

#include "pathfinding/paths/MinifiedPath.h"
#include "pathfinding/tests/SceneHelpers.h"

using engine::Vector3;
using pathfinding_test::Box;
using pathfinding_test::kObstacleMask;
using pathfinding_test::World;
using Zarvo::Pathfinding::Paths::MinifiedPath;

namespace {
std::vector<Vector3> Points(const MinifiedPath& p) {
    return {p.begin(), p.end()};
}
}  // namespace

TEST(MinifiedPath, StraightGridPathKeepsOnlyItsEnds) {
    World w;
    std::vector<Vector3> straight;
    // Nine points on one line, from (0, 0, 0) to (4, 0, 2), with nothing in the way.
    for (int i = 0; i <= 8; ++i) straight.emplace_back(0.5f * i, 0, 0.25f * i);
    MinifiedPath path(straight, kObstacleMask, 0.1f);
    ASSERT_EQ(path.Count(), 2);
    EXPECT_TRUE(path[0].Equals(straight.front()));
    EXPECT_TRUE(path[1].Equals(straight.back()));
}

TEST(MinifiedPath, CornerAroundAnObstacleStays) {
    World w;
    Box("Block", {1, 0, 1.2f}, {1.6f, 1, 1.2f});    // x in [0.2, 1.8], z in [0.6, 1.8]
    Box("Scenery", {1, 0, 0}, {0.5f, 1, 0.5f}, 0);  // on the line, but not an obstacle layer
    std::vector<Vector3> l = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {2, 0, 2}};
    // Going straight from (0, 0, 0) to (2, 0, 1) would enter Block near (1.2, 0, 0.6), so the
    // corner at (2, 0, 0) must stay.
    MinifiedPath path(l, kObstacleMask, 0.1f);
    auto points = Points(path);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[1].Equals({2, 0, 0}));
}

TEST(MinifiedPath, SamplesAreSpheresOfHalfTheStep) {
    // A wall beside the shortcut, parallel to it: 0.04 away it is touched, 0.06 away it is not.
    struct Case {
        float gap;
        int points;
    } cases[] = {{0.04f, 3}, {0.06f, 2}};
    for (const auto& c : cases) {
        World w;
        Box("Wall", {1, 0, 0.5f + c.gap}, {4, 1, 1});  // near face at z = gap
        std::vector<Vector3> bent = {{0, 0, 0}, {1, 0, -0.5f}, {2, 0, 0}};
        // A step of 0.1 gives spheres of radius 0.05, so the gap of 0.04 keeps the bend.
        MinifiedPath path(bent, kObstacleMask, 0.1f);
        EXPECT_EQ(path.Count(), c.points) << c.gap;
    }
}

TEST(MinifiedPath, ShortListsAndBadStepsComeOutUnchanged) {
    World w;
    std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(MinifiedPath(std::vector<Vector3>{{1, 0, 1}}, kObstacleMask, 0.1f).Count(), 1);
    EXPECT_EQ(MinifiedPath(std::vector<Vector3>{{1, 0, 1}, {3, 0, 3}}, kObstacleMask, 0.1f).Count(), 2);
    // These points are collinear, so a working step would have left two.
    EXPECT_EQ(MinifiedPath(three, kObstacleMask, 0.0f).Count(), 3);
    EXPECT_EQ(w.Errors().size(), 1u);
}
