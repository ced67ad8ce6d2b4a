/*
 * Checks the float and integer vector types: tolerance rules, angles, stepping towards a target,
 * conversions, hashing and bad indices. Many cases use 3-4-5 triangles or axis vectors so that
 * results can be verified by hand. The damping test is a simulation that carries position and
 * velocity from step to step. The index test also reads the logger, which collects the errors that
 * out-of-range access reports.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/math/tests/MathTestUtil.h"

namespace engine {
namespace {

TEST(Vector3, NormalizeDegenerateGivesZero) {
    EXPECT_TRUE(Vector3::Zero().Normalized().Equals(Vector3::Zero()));
    // A length of 0.000001 is nonzero but counts as too short to have a direction, so the result
    // is exactly zero.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Equals(Vector3::Zero()));
    EXPECT_TRUE(Near(Vector3(3, 4, 0).Normalized(), Vector3(0.6f, 0.8f, 0)));
}

TEST(Vector3, EqualityIsApproximateEqualsIsExact) {
    // Near 1 a float can resolve steps of about 0.00000012, so b.x really differs from a.x and
    // only the approximate comparison accepts it.
    Vector3 a(1, 2, 3), b(1 + 1e-6f, 2, 3);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a != Vector3(1.001f, 2, 3));
}

TEST(Vector3, Angles) {
    struct Row {
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    // Positive angles turn from forward to right when seen about up. For opposite vectors the sign
    // is ambiguous and +180 is expected; a zero vector gives 0.
    const Row rows[] = {
        {Vector3::Forward(), Vector3::Right(), 90, 90}, {Vector3::Forward(), Vector3::Left(), 90, -90},
        {Vector3::Forward(), Vector3(1, 0, 1), 45, 45}, {Vector3::Forward(), Vector3::Back(), 180, 180},
        {Vector3::Zero(), Vector3::Right(), 0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(Vector3::Angle(r.from, r.to), r.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(r.from, r.to, Vector3::Up()), r.signedAboutUp, 1e-3f);
    }
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90, 1e-3f);
}

TEST(Vector3, ProjectionsAndReflect) {
    // The target axis need not be normalised: dot 15 divided by squared length 25 is 0.6, and 0.6
    // * 5 = 3.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 0), Vector3(5, 0, 0)), Vector3(3, 0, 0)));
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 0), Vector3::Zero()), Vector3::Zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(3, 0, 5)));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0)));
    // The allowed step of 20 exceeds the distance of 10, so the move ends on the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 20), Vector3(10, 0, 0)));
}

TEST(Vector3, SlerpInterpolatesDirectionAndLength) {
    Vector3 mid = Vector3::Slerp(Vector3::Right(), Vector3::Forward() * 3, 0.5f);
    // Length is interpolated separately from direction: halfway between 1 and 3 is 2.
    EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Right()), 45.0f, 1e-3f);
    // Opposite vectors still give a defined perpendicular midpoint.
    Vector3 opp = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(opp.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(opp, Vector3::Right()), 0.0f, 1e-4f);
}

TEST(Vector3, RotateTowardsLimitsAngleAndLength) {
    // The last two arguments limit the turn in radians and the change in length. Length may grow
    // from 2 towards 4 by only 1, giving 3, and the turn stops at 45 of the 90 degrees.
    Vector3 step = Vector3::RotateTowards(Vector3::Forward() * 2, Vector3::Right() * 4, Mathf::PI / 4, 1);
    EXPECT_NEAR(step.Magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(step, Vector3::Forward()), 45.0f, 1e-3f);
    // A large budget lands on the target direction without passing it.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 10, 0), Vector3::Right()));
    // A negative budget turns away and stops at the opposite direction.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), -10, 0), Vector3::Left()));
}

TEST(Vector3, SmoothDampClampsSpeedByLengthAndStopsOnTarget) {
    const float dt = 1.0f / 30, maxSpeed = 3.0f;
    // The target is 50 units away. At speed 3 that takes about 17 seconds, and 2000 steps give
    // roughly 67, which leaves time to settle.
    Vector3 pos, vel, target(30, 0, 40);  // diagonal: a per-axis clamp would be too fast
    float fastest = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector3 next = Vector3::SmoothDamp(pos, target, vel, 0.4f, maxSpeed, dt);
        fastest = Mathf::Max(fastest, Vector3::Distance(next, pos) / dt);
        // Motion starts at the origin, so a distance from it greater than 50 would mean the target
        // was passed.
        ASSERT_LE(Vector3::Distance(next, Vector3::Zero()), target.Magnitude() + 1e-3f);
        pos = next;
    }
    EXPECT_LE(fastest, maxSpeed * 1.001f);
    EXPECT_TRUE(Near(pos, target, 1e-3f));
}

TEST(Vector, ConversionsBetweenSizes) {
    Vector3 v3 = Vector2(1, 2);
    EXPECT_TRUE(v3.Equals(Vector3(1, 2, 0)));
    Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_TRUE(v2.Equals(Vector2(1, 2)));
    // The missing component is filled with 0, so w becomes 0 and not 1.
    Vector4 v4 = Vector3(1, 2, 3);
    EXPECT_TRUE(v4.Equals(Vector4(1, 2, 3, 0)));
    Vector3 back = v4;
    EXPECT_TRUE(back.Equals(Vector3(1, 2, 3)));
    EXPECT_EQ(Vector2::Perpendicular(Vector2(1, 0)), Vector2(0, 1));
}

TEST(VectorInt, RoundingAndConversion) {
    Vector3 v(-0.5f, 1.5f, 2.5f);
    EXPECT_EQ(Vector3Int::FloorToInt(v), Vector3Int(-1, 1, 2));
    EXPECT_EQ(Vector3Int::CeilToInt(v), Vector3Int(0, 2, 3));
    // Halves go to the even neighbour: -0.5 gives 0, while 1.5 and 2.5 both give 2.
    EXPECT_EQ(Vector3Int::RoundToInt(v), Vector3Int(0, 2, 2));
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, -3.5f)), Vector2Int(2, -4));
    Vector3 asFloat = Vector3Int(1, 2, 3);
    EXPECT_TRUE(asFloat.Equals(Vector3(1, 2, 3)));
    // Scaling by a float widens instead of truncating the factor.
    EXPECT_TRUE((Vector3Int(1, 2, 3) * 0.5f).Equals(Vector3(0.5f, 1, 1.5f)));
    EXPECT_FLOAT_EQ(Vector2Int::Distance(Vector2Int(0, 0), Vector2Int(3, 4)), 5.0f);
    // Integer division by zero is undefined in C++, so the operator has to handle it itself; the
    // expected result is the zero vector.
    EXPECT_EQ(Vector2Int(7, 3) / 0, Vector2Int::Zero());
}

TEST(VectorInt, HashesSpreadGridCells) {
    std::unordered_set<Vector2Int> cells2;
    std::unordered_set<Vector3Int> cells3;
    for (int x = -50; x < 50; ++x)
        for (int y = -50; y < 50; ++y) {
            cells2.insert({x, y});
            cells3.insert({x, y, x ^ y});
        }
    // 100 by 100 distinct cells must all be kept apart, including those with negative coordinates.
    EXPECT_EQ(cells2.size(), 10000u);
    EXPECT_EQ(cells3.size(), 10000u);
    EXPECT_EQ(cells2.count({-3, 7}), 1u);
    // Equal keys must hash equally, or lookups in unordered containers would miss them. The next
    // check makes component order count.
    EXPECT_EQ(std::hash<Vector3Int>{}({1, 2, 3}), std::hash<Vector3Int>{}({1, 2, 3}));
    EXPECT_NE(std::hash<Vector3Int>{}({1, 2, 3}), std::hash<Vector3Int>{}({3, 2, 1}));
}

TEST(Vector, BadIndexIsReportedNotFatal) {
    // Clears earlier log entries so that the count below covers this test alone.
    CurrentLogger().ClearRecent();
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v[1], 2.0f);
    const Vector3& cv = v;
    EXPECT_EQ(cv[3], 0.0f);
    v[-1] = 9;  // lands in scratch, not in a component
    EXPECT_TRUE(v.Equals(Vector3(1, 2, 3)));
    auto recent = CurrentLogger().Recent();
    // One entry comes from reading index 3 and one from writing index -1; the valid read logs
    // nothing. The fatal assertion protects the element access that follows.
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].first, LogType::Error);
}

}  // namespace
}  // namespace engine
