/*
 * Checks 4x4 transforms against independent routes to the same answer. A matrix built from
 * position, rotation and scale is multiplied by its inverse, compared with direct quaternion
 * arithmetic and with a product of single-purpose matrices, and taken apart again. Further cases
 * fix the storage layout, the clip range of the projections and the result for matrices that
 * cannot be inverted.
 */
#include <gtest/gtest.h>

#include "engine/math/tests/MathTestUtil.h"

namespace engine {
namespace {

struct Trs {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
};

// Covers identity, a general mix, a steep pitch with small uniform scale, and a mirror through a
// negative x scale.
const Trs kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, -2, 3}, {10, 20, 30}, {2, 0.5f, 3}},
    {{-5, 0, 8}, {-80, 190, 45}, {0.1f, 0.1f, 0.1f}},
    {{0, 4, 0}, {0, 90, 0}, {-1, 1, 1}},
};

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    for (const auto& t : kTransforms) {
        Matrix4x4 m = Matrix4x4::TRS(t.pos, Quaternion::Euler(t.euler), t.scale);
        EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::Identity()));
        EXPECT_TRUE(NearMatrix(m.Inverse() * m, Matrix4x4::Identity()));
        // Rotation has determinant 1 and translation does not contribute, so the scales alone
        // remain: 2 * 0.5 * 3 = 3 for the second row and -1 for the mirrored one.
        EXPECT_NEAR(m.Determinant(), t.scale.x * t.scale.y * t.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, TransformsMatchQuaternionPath) {
    const Vector3 p(0.3f, -1.2f, 2.5f);
    for (const auto& t : kTransforms) {
        Quaternion q = Quaternion::Euler(t.euler);
        Matrix4x4 m = Matrix4x4::TRS(t.pos, q, t.scale);
        // The point is scaled first, then rotated, then moved. Any other order gives a different
        // result once scale is uneven or the position is nonzero.
        Vector3 expected = q * Vector3::Scale(t.scale, p) + t.pos;
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        // Directions ignore translation, so the position is left out of the expected value.
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(t.scale, p)));
        // Composition applies the right-hand matrix first.
        Matrix4x4 composed = Matrix4x4::Translate(t.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(t.scale);
        EXPECT_TRUE(NearMatrix(composed, m));
    }
}

TEST(Matrix4x4, RecoversRotationAndScale) {
    Quaternion q = Quaternion::Euler(15, -40, 70);
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), q, Vector3(2, 3, 4));
    EXPECT_TRUE(SameRotation(m.Rotation(), q));
    EXPECT_TRUE(Near(m.LossyScale(), Vector3(2, 3, 4)));
    EXPECT_TRUE(Near(m.GetPosition(), Vector3(1, 2, 3)));
}

TEST(Matrix4x4, SingularInverseIsZeroWithoutNaN) {
    // Zero scale on y makes the determinant 0. The inverse must then be exactly zero, with no
    // division leaking NaN or infinity.
    Matrix4x4 inv = Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inv[i], 0.0f);
    EXPECT_TRUE(NearMatrix(Matrix4x4().Inverse(), Matrix4x4::Zero()));
}

TEST(Matrix4x4, LayoutAndAccess) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(7, 8, 9));
    EXPECT_EQ(m(0, 3), 7.0f);
    EXPECT_EQ(m.m13, 8.0f);
    // Element 14 is column 3, row 2, because 3 * 4 + 2 = 14.
    EXPECT_EQ(m[14], 9.0f);  // column-major index
    EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(7, 8, 9, 1)));
    EXPECT_TRUE(m.GetRow(0).Equals(Vector4(1, 0, 0, 7)));
    Matrix4x4 t = m.Transpose();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.GetColumn(i).Equals(m.GetRow(i)));
    m.SetColumn(0, Vector4(2, 0, 0, 0));
    // Column 0 is where the x axis lands, so x = 1 now contributes 2 and the translation adds 7,
    // giving 9.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(1, 0, 0)), Vector3(9, 8, 9)));
}

TEST(Matrix4x4, ProjectionsMapToClipCube) {
    const float n = 0.5f, f = 100.0f;
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, n, f);
    // The view looks down negative z: the near plane maps to -1 and the far plane to +1.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -n)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -f)).z, 1.0f, 1e-4f);
    // 90 degrees vertical: at distance d the top edge is at y = d, the right edge at x = 2d.
    EXPECT_TRUE(
        Near(p.MultiplyPoint(Vector3(20, 10, -10)), Vector3(1, 1, p.MultiplyPoint(Vector3(0, 0, -10)).z)));

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4, -2, -1)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, 2, -11)), Vector3(1, 1, 1)));
    // Equal near and far distances leave no depth range, and the result is the zero matrix.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Perspective(60, 1, 1, 1), Matrix4x4::Zero()));
}

TEST(Matrix4x4, LookAtPlacesForwardTowardsTarget) {
    // The offset to the target is (3, 0, 4), of length 5, so the local point (0, 0, 5) lands
    // exactly on it. With no height difference, up stays unchanged.
    Vector3 from(1, 2, 3), to(4, 2, 7);
    Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::Up());
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(0, 0, 5)), to));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up()), Vector3::Up()));
}

}  // namespace
}  // namespace engine
