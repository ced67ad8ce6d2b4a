/*
 * Checks how MultiPathfinder chains several surfaces into one route, using stub surfaces that make
 * both the route and the number of searches predictable. A stub answers each closest-point query
 * with its single point, so the distance to that point alone ranks the surfaces. Its paths are
 * always the given start followed by that point, which lets the tests see where one segment hands
 * over to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/TestEngine.h"
#include "pathfinding/MultiPathfinder.h"

using engine::Vector3;
using Zarvo::Pathfinding::IPathfinder;
using Zarvo::Pathfinding::MultiPathfinder;

namespace {

// A surface that is a single point: every position's closest point is `at`, and a path ends there.
struct PointSurface final : IPathfinder {
    PointSurface(Vector3 at_, bool connected_ = true) : at(at_), connected(connected_) {}
    void Graph() override { ++graphs; }
    std::optional<std::vector<Vector3>> Waypoints(const Vector3& start, const Vector3&) const override {
        // Counted before the connected check, so a failed search counts too; closest-point queries
        // are not counted.
        ++searches;
        if (!connected) return std::nullopt;
        return std::vector<Vector3>{start, at};
    }
    Vector3 ClosestPoint(const Vector3&) const override { return at; }
    Vector3 at;
    bool connected;
    int graphs = 0;
    // Mutable because Waypoints is const and still has to count.
    mutable int searches = 0;
};

std::shared_ptr<PointSurface> At(float x, bool connected = true) {
    return std::make_shared<PointSurface>(Vector3(x, 0, 0), connected);
}

}  // namespace

TEST(MultiPathfinder, WalksSurfacesByNearnessAndStopsAtTheTargetsSurface) {
    // A near the start, B near the target, C farther out: C is never asked.
    auto a = At(1), b = At(5), c = At(20);
    // C is listed between A and B, so walking in list order would search it.
    MultiPathfinder multi({a, c, b});
    multi.Graph();
    EXPECT_EQ(a->graphs + b->graphs + c->graphs, 3);

    // From the start the distances are A 1, B 5, C 20; from the target they are B 1, A 5, C 14.
    // The walk therefore begins on A and ends on B.
    auto segments = multi.WaypointSegments({0, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(segments.has_value());
    ASSERT_EQ(segments->size(), 2u);
    EXPECT_TRUE((*segments)[0].back().Equals(a->at));
    EXPECT_TRUE((*segments)[1].front().Equals(a->at));  // the next segment starts where the last ended
    EXPECT_TRUE((*segments)[1].back().Equals(b->at));
    EXPECT_EQ(c->searches, 0);

    auto joined = multi.Waypoints({0, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(joined.has_value());
    // The start, A, A again and B.
    EXPECT_EQ(joined->size(), 4u);  // meeting points are not merged
}

TEST(MultiPathfinder, EqualDistancesPickTheLastForWalkingAndTheFirstForClosestPoint) {
    auto left = At(-1), right = At(1);
    // Both surfaces are 1 away from the query point, so only the tie rule decides.
    MultiPathfinder multi({left, right});
    auto segments = multi.WaypointSegments({0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(segments.has_value());
    ASSERT_EQ(segments->size(), 1u);
    EXPECT_TRUE((*segments)[0].back().Equals(right->at));
    EXPECT_EQ(left->searches, 0);
    EXPECT_TRUE(multi.ClosestPoint({0, 0, 0}).Equals(left->at));
}

TEST(MultiPathfinder, AnySegmentWithoutPathMeansNoPath) {
    engine::Engine e(engine::test::QuietOptions());
    struct Case {
        std::vector<std::shared_ptr<IPathfinder>> surfaces;
    } cases[] = {{{At(1), At(5, false)}}, {{At(1, false), At(5)}}, {{}}};
    for (auto& c : cases) {
        MultiPathfinder multi(c.surfaces);
        EXPECT_FALSE(multi.Waypoints({0, 0, 0}, {6, 0, 0}).has_value());
        EXPECT_FALSE(multi.WaypointSegments({0, 0, 0}, {6, 0, 0}).has_value());
    }
    // With no surfaces the answer is zero, not the queried (3, 3, 3).
    EXPECT_TRUE(MultiPathfinder(std::vector<std::shared_ptr<IPathfinder>>{})
                    .ClosestPoint({3, 3, 3})
                    .Equals(Vector3::Zero()));
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}
