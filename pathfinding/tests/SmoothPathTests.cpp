/*
 * Checks the points SmoothPath produces from a list of input points, a number of points per
 * segment and a spline type. Valid input gives one block of points for each pair of neighbouring
 * inputs, stored one after another, and the tests index into those blocks directly. Input that is
 * too short leaves the path invalid but still readable, holding the original points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/tests/TestEngine.h"
#include "pathfinding/paths/SmoothPath.h"

using engine::Vector3;
using Zarvo::Pathfinding::Paths::SmoothPath;
using Type = SmoothPath::SplineType;

namespace {
// Spline points are computed in floats, so they are compared within a small distance and not
// exactly.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude() < 1e-4f;
}
}  // namespace

TEST(SmoothPath, EachSegmentGivesItsPointCountWithBothEnds) {
    struct Case {
        std::vector<Vector3> points;
        int perSegment;
        Type type;
    } cases[] = {
        {{{0, 0, 0}, {3, 0, 0}}, 10, Type::CentripetalCatmullRom},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 2}}, 10, Type::CentripetalCatmullRom},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {4, 1, 2}, {5, 0, 0}}, 4, Type::UniformCatmullRom},
        {{{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}, 2, Type::ChordalCatmullRom},
    };
    for (const auto& c : cases) {
        SmoothPath path(c.points, c.perSegment, c.type);
        ASSERT_TRUE(path.IsValid());
        // Five points at 4 per segment give 4 * 4 = 16 points. With 2 per segment a block is
        // nothing but its two ends.
        ASSERT_EQ(path.Count(), static_cast<int>(c.points.size() - 1) * c.perSegment);
        // Segment k runs from input point k to k + 1, so every inner point appears twice in a row.
        for (size_t k = 0; k + 1 < c.points.size(); ++k) {
            // At 4 per segment, segment 1 fills indices 4 to 7; path[3] and path[4] are both input
            // point 1.
            int first = static_cast<int>(k) * c.perSegment;
            EXPECT_TRUE(Near(path[first], c.points[k])) << "segment " << k;
            EXPECT_TRUE(Near(path[first + c.perSegment - 1], c.points[k + 1])) << "segment " << k;
        }
    }
}

TEST(SmoothPath, TwoPointsStayOnTheLineBetweenThem) {
    SmoothPath path(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}}, 10, Type::CentripetalCatmullRom);
    // Starts below the first x of 0, so the strict comparison also holds for the first point.
    float lastX = -1;
    for (const Vector3& p : path) {
        EXPECT_NEAR(p.y, 0, 1e-5f);
        EXPECT_NEAR(p.z, 0, 1e-5f);
        EXPECT_GT(p.x, lastX);
        lastX = p.x;
    }
}

TEST(SmoothPath, RepeatedPointsGiveFinitePoints) {
    // Equal neighbours make a knot interval of zero under the centripetal and chordal types.
    for (Type type : {Type::CentripetalCatmullRom, Type::ChordalCatmullRom}) {
        // The first and last of the three segments have no length; 3 * 5 gives the 15 points, with
        // index 14 the last.
        SmoothPath path(std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, 5, type);
        ASSERT_EQ(path.Count(), 15);
        for (const Vector3& p : path)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(Near(path[0], {0, 0, 0}));
        EXPECT_TRUE(Near(path[14], {2, 0, 0}));
    }
}

TEST(SmoothPath, TooFewPointsAreRejectedAndKeptAsTheyCame) {
    engine::Engine e(engine::test::QuietOptions());
    struct Case {
        std::vector<Vector3> points;
        // One point, no points, then two points with 1 and 0 per segment. A segment needs at least
        // 2 to hold both its ends.
        int perSegment;
    } cases[] = {{{{1, 0, 1}}, 10}, {{}, 10}, {{{0, 0, 0}, {1, 0, 0}}, 1}, {{{0, 0, 0}, {1, 0, 0}}, 0}};
    for (const auto& c : cases) {
        SmoothPath path(c.points, c.perSegment, Type::CentripetalCatmullRom);
        EXPECT_FALSE(path.IsValid());
        EXPECT_EQ(path.Count(), static_cast<int>(c.points.size()));
    }
    // One error for each of the four cases.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 4u);
}
