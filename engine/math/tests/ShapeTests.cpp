/*
 * Checks boxes, rectangles, planes and rays, mainly at their borders, where inclusive and
 * exclusive rules matter. Each test builds a small shape whose edges fall on round numbers, so the
 * expected values can be worked out by hand. Ray distances are in world units whatever the length
 * of the direction passed in, and the sign tells whether a hit lies ahead of or behind the origin.
 */
#include <gtest/gtest.h>

#include "engine/math/tests/MathTestUtil.h"

namespace engine {
namespace {

TEST(Bounds, IntersectsIsInclusive) {
    // The second argument is the full size, not the half size, so this box runs from -1 to 1 on
    // each axis.
    Bounds a(Vector3::Zero(), Vector3(2, 2, 2));
    struct Row {
        Vector3 center;
        bool expected;
    };
    const Row rows[] = {
        {{2, 0, 0}, true},       // faces touch
        {{2, 2, 2}, true},       // corners touch
        {{2.01f, 0, 0}, false},  // a hair apart
        {{0.5f, 0.5f, 0}, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(a.Intersects(Bounds(r.center, Vector3(2, 2, 2))), r.expected)
            << r.center.x << "," << r.center.y;
    EXPECT_TRUE(a.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(a.Contains(Vector3(1.01f, 0, 0)));
}

TEST(Bounds, EncapsulateAndExpand) {
    Bounds b(Vector3::Zero(), Vector3::Zero());
    b.Encapsulate(Vector3(1, 2, 3));
    EXPECT_TRUE(Near(b.Min(), Vector3::Zero()));
    EXPECT_TRUE(Near(b.Max(), Vector3(1, 2, 3)));
    // This box runs from (-2, -1, -1) to (0, 1, 1), so it extends only the minimum corner.
    b.Encapsulate(Bounds(Vector3(-1, 0, 0), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(b.Min(), Vector3(-2, -1, -1)));
    EXPECT_TRUE(Near(b.Max(), Vector3(1, 2, 3)));
    // The amount is added to the full size, 1 per side: (3, 3, 4) becomes (5, 5, 6).
    b.Expand(2);
    EXPECT_TRUE(Near(b.Size(), Vector3(5, 5, 6)));
}

TEST(Bounds, ClosestPointAndRay) {
    Bounds b(Vector3::Zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(Near(b.ClosestPoint(Vector3(3, 0.5f, -4)), Vector3(1, 0.5f, -1)));
    // The nearest point has x = 1, so the gap is 2 and its square 4. Points inside have distance
    // 0.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(3, 0, 0)), 4.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);

    float d = 0;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(3, 0, 0)), d));
    // From x = -5 to the face at -1 is 4, although the direction has length 3.
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 3, 0), Vector3::Right()), d));
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(5, 0, 0), Vector3::Right()), d));  // box behind
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::Zero(), Vector3::Right()), d));
    EXPECT_FLOAT_EQ(d, -1.0f);  // inside: the entry point lies behind the origin
}

TEST(Rect, EdgesAndSetters) {
    // Given as x, y, width and height, so it spans x from 1 to 5 and y from 2 to 5.
    Rect r(1, 2, 4, 3);
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));      // min edges inclusive
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));     // max edges exclusive
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));  // sharing an edge only
    EXPECT_TRUE(r.Overlaps(Rect(4.9f, 2, 1, 1)));
    // With a negative size the minimum lies beyond the maximum; the extra argument makes the test
    // accept such inverted rectangles.
    EXPECT_TRUE(Rect(0, 0, -2, -2).Contains(Vector2(-1, -1), true));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    EXPECT_EQ(r.Center(), Vector2(3, 3.5f));

    r.SetXMin(0);  // keeps the right edge
    EXPECT_EQ(r, Rect(0, 2, 5, 3));
    r.SetYMax(10);
    EXPECT_EQ(r.Height(), 8.0f);
    // Moving the centre keeps the size of 5 by 8, which puts the corner at (-2.5, -4).
    r.SetCenter(Vector2::Zero());
    EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));
}

TEST(Plane, DistancesAndRaycast) {
    Plane p(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal normalised
    EXPECT_TRUE(Near(p.normal, Vector3::Up()));
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(5, 3, 5)), 2.0f);
    EXPECT_TRUE(p.GetSide(Vector3(0, 1.5f, 0)));
    EXPECT_FALSE(p.GetSide(Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(p.ClosestPointOnPlane(Vector3(4, -6, 2)), Vector3(4, 1, 2)));

    float enter = 0;
    EXPECT_TRUE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3::Up()), enter));
    // The plane lies behind the ray, so the call reports no hit but still writes the signed
    // distance.
    EXPECT_FLOAT_EQ(enter, -4.0f);
    EXPECT_FALSE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3::Right()), enter));  // parallel
    EXPECT_FLOAT_EQ(enter, 0.0f);

    Ray r(Vector3(1, 1, 1), Vector3(0, 0, 10));
    EXPECT_TRUE(Near(r.GetPoint(2), Vector3(1, 1, 3)));
}

}  // namespace
}  // namespace engine
