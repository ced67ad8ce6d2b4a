/*
 * Fixes the rotation convention and the behaviour of the quaternion operations built on it. Euler
 * angles are tested first by turning axis vectors and then by converting back to angles, and later
 * tests use them to build expected rotations. Results are mostly compared as rotations, since two
 * quaternions with opposite signs stand for the same one. Degenerate inputs such as a zero
 * direction or opposite vectors have defined results as well.
 */
#include <gtest/gtest.h>

#include "engine/math/tests/MathTestUtil.h"

namespace engine {
namespace {

// Compares around the circle, so 359.99 and 0 count as close although their plain difference is
// almost 360.
bool AngleNear(float a, float b) {
    return Mathf::Abs(Mathf::DeltaAngle(a, b)) < 0.02f;
}

TEST(Quaternion, RotatesVectorsInEngineConvention) {
    struct Row {
        Vector3 euler, in, out;
    };
    // In the row (90, 0, 90), the Z turn takes right to up, and the X turn then takes up to
    // forward. Applying X first would leave right untouched and end at up, so the row detects a
    // swapped order.
    const Row rows[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        // Order: Z first, then X, then Y.
        {{90, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
    };
    for (const auto& r : rows)
        EXPECT_TRUE(Near(Quaternion::Euler(r.euler) * r.in, r.out))
            << "Euler(" << r.euler.x << "," << r.euler.y << "," << r.euler.z << ")";
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Row {
        Vector3 in, expected;
    };
    // Angles come back in 0 to 360, so -30 returns as 330 and 370 as 10. An x of 120 returns as 60
    // with y and z both turned by 180, which is the same rotation.
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 200, 370}, {330, 200, 10}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89.5f, 45, -45}, {270.5f, 45, 315}},
        {{45, 180, 270}, {45, 180, 270}},
        {{90, 30, 0}, {90, 30, 0}},  // gimbal lock: y carries the freedom
        {{-90, 0, 0}, {270, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // x beyond 90 comes back in the equivalent canonical form
    };
    for (const auto& r : rows) {
        Quaternion q = Quaternion::Euler(r.in);
        Vector3 e = q.EulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_TRUE(AngleNear(e.x, r.expected.x) && AngleNear(e.y, r.expected.y) &&
                    AngleNear(e.z, r.expected.z))
            << "in (" << r.in.x << "," << r.in.y << "," << r.in.z << ") got (" << e.x << "," << e.y << ","
            << e.z << ")";
        // Holds regardless of which equivalent angles were chosen, because it rebuilds the
        // rotation from them.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    // A zero direction cannot be faced, so identity is returned.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));

    Vector3 dir = Vector3(1, 2, -3).Normalized();
    Quaternion q = Quaternion::LookRotation(dir, Vector3::Up());
    EXPECT_TRUE(Near(q * Vector3::Forward(), dir));
    Vector3 up = q * Vector3::Up();
    // The requested up is not perpendicular to this direction, so the resulting up has to be
    // tilted to a right angle with it.
    EXPECT_NEAR(Vector3::Dot(up, dir), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);  // stays on the side of the requested up

    // Up parallel to forward still gives a rotation that faces forward.
    Quaternion degenerate = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
    EXPECT_TRUE(Near(degenerate * Vector3::Forward(), Vector3::Up()));
}

TEST(Quaternion, FromToAndAngleAxis) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Up(), Vector3::Forward()) * Vector3::Up(),
                     Vector3::Forward()));
    // Opposite vectors have no unique rotation axis. The test therefore checks only where the
    // vector ends up, not which half turn was chosen.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down()));

    float deg = 0;
    Vector3 axis;
    // The axis is given with length above 1 and must come back normalised, with the angle
    // unaffected.
    Quaternion::AngleAxis(120, Vector3(2, 2, 0)).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized()));
    // Identity has no meaningful axis, so only the angle is checked.
    Quaternion::Identity().ToAngleAxis(deg, axis);
    EXPECT_EQ(deg, 0.0f);

    Quaternion q = Quaternion::Euler(10, 70, -40);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 75, 0)), 45.0f, 1e-3f);
}

TEST(Quaternion, Interpolation) {
    Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Normalised linear blending generally differs from Slerp, but by symmetry the two agree at
    // the midpoint.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The negated quaternion is the same rotation: still the short way round.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Normalising must not change w, which shows that the interpolated quaternion already has unit
    // length.
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.3f).Normalized().w, Quaternion::Slerp(a, b, 0.3f).w, 1e-6f);
}

TEST(Quaternion, RotateTowardsDoesNotOvershoot) {
    Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 100, 0);
    Quaternion q = from;
    // Three steps reach 30, 60 and 90 degrees. The fourth has only 10 left and must stop at 100,
    // and a fifth must not move.
    for (int i = 1; i <= 3; ++i) {
        q = Quaternion::RotateTowards(q, to, 30);
        EXPECT_NEAR(Quaternion::Angle(from, q), 30.0f * i, 0.01f);
    }
    q = Quaternion::RotateTowards(q, to, 30);
    EXPECT_TRUE(q == to);
    EXPECT_TRUE(Quaternion::RotateTowards(q, to, 30) == to);
}

}  // namespace
}  // namespace engine
