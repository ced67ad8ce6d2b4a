/*
 * Gives the math tests readable failure text and tolerant comparisons. GoogleTest finds the
 * printers by argument-dependent lookup, so they have to stay in the same namespace as the math
 * types. The comparison helpers return an AssertionResult, which lets EXPECT_TRUE show the
 * differing values instead of just "false".
 */
#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/MathTypes.h"

namespace engine {

// Readable failure output for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The tolerance bounds the length of the difference vector, not each component. An offset of
// 0.00008 on both x and y has length about 0.000113 and fails the default.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    if ((a - b).Magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                               float tolDeg = 0.05f) {
    // The angle between the rotations is compared in degrees, because comparing components would
    // reject q against -q.
    float angle = Quaternion::Angle(a, b);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " deg: Q(" << a.x << ", " << a.y << ", " << a.z << ", "
           << a.w << ") vs Q(" << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

// Compares element by element and stops at the first mismatch in row order, so a failure names one
// element only.
inline ::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > tol)
                return ::testing::AssertionFailure()
                       << "element (" << r << "," << c << "): " << a(r, c) << " vs " << b(r, c);
    return ::testing::AssertionSuccess();
}

}  // namespace engine
