/*
 * Builds, combines, inverts and takes apart 4x4 transforms that act on column vectors, with the
 * translation in the fourth column. Element access by row and column goes through one table of
 * member pointers, which the row, column, transpose and product code shares. Degenerate
 * projections and singular inverses give the zero matrix, so callers can test for that instead of
 * meeting infinities.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

namespace {
// Member pointers in column-major order keep element indexing well defined.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

bool InRange(int row, int col) {
    return row >= 0 && row < 4 && col >= 0 && col < 4;
}
}  // namespace

float Matrix4x4::operator()(int row, int col) const {
    if (!InRange(row, col)) {
        detail::ReportMathError("Invalid matrix index!");
        return 0.0f;
    }
    // Row 1, column 2 gives index 1 + 2 * 4 = 9, which is m12 in the table.
    return this->*kElements[row + col * 4];
}

float& Matrix4x4::operator()(int row, int col) {
    if (!InRange(row, col)) {
        detail::ReportMathError("Invalid matrix index!");
        return detail::ScratchFloat();
    }
    return this->*kElements[row + col * 4];
}

Vector4 Matrix4x4::GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
}

Vector4 Matrix4x4::GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
}

void Matrix4x4::SetColumn(int i, const Vector4& v) {
    // Checked up front so that a bad index is reported once, not once per element, and the matrix
    // is left unchanged.
    if (i < 0 || i > 3) {
        detail::ReportMathError("Invalid column index!");
        return;
    }
    for (int r = 0; r < 4; ++r) (*this)(r, i) = v[r];
}

void Matrix4x4::SetRow(int i, const Vector4& v) {
    if (i < 0 || i > 3) {
        detail::ReportMathError("Invalid row index!");
        return;
    }
    for (int c = 0; c < 4; ++c) (*this)(i, c) = v[c];
}

// Multiplying each basis column by its scale equals rotation * scale, so a point is scaled, then
// rotated, then moved. With no rotation, x scale 2 and position x = 10, local x = 1 lands at 12.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    Matrix4x4 m = Rotate(rot);
    m.m00 *= scale.x, m.m10 *= scale.x, m.m20 *= scale.x;
    m.m01 *= scale.y, m.m11 *= scale.y, m.m21 *= scale.y;
    m.m02 *= scale.z, m.m12 *= scale.z, m.m22 *= scale.z;
    m.m03 = pos.x, m.m13 = pos.y, m.m23 = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = Identity();
    m.m03 = v.x, m.m13 = v.y, m.m23 = v.z;
    return m;
}

// Expects a unit quaternion, since nothing is normalised here. A quarter turn about z has z = w =
// 0.707, so zz and wz are both 1, giving m00 = 0 and m10 = 1: the x axis turns into y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz), m.m01 = xy - wz, m.m02 = xz + wy;
    m.m10 = xy + wz, m.m11 = 1.0f - (xx + zz), m.m12 = yz - wx;
    m.m20 = xz - wy, m.m21 = yz + wx, m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x, m.m11 = v.y, m.m22 = v.z, m.m33 = 1.0f;
    return m;
}

// fovDeg is the full vertical angle: 90 degrees with aspect 2 gives m11 = 1 and m00 = 0.5. The
// view looks down -z, so w becomes -z, and after the divide z = -zNear maps to -1 and z = -zFar to
// 1.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    float tanHalf = std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // Degenerate frusta give the zero matrix, like a singular inverse, rather than infinities.
    if (tanHalf == 0.0f || aspect == 0.0f || zNear == zFar) return Zero();
    float f = 1.0f / tanHalf;
    float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zFar * zNear / depth;
    m.m32 = -1.0f;
    return m;
}

// Maps the box to -1..1 on each axis, with z = -zNear at -1 and no change to w. For left 0 and
// right 10, m00 is 0.2 and m03 is -1, so x = 10 gives 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) return Zero();
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

// Gives the local-to-world placement of an object standing at `from`, not the inverse that a view
// matrix needs.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

float Matrix4x4::Determinant() const {
    // Laplace expansion along 2x2 minors of the top and bottom row pairs.
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    // Each top minor is paired with the bottom minor over the other two columns: s0 covers columns
    // 0 and 1, c5 covers columns 2 and 3.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Computes the adjugate divided by the determinant, using the same minors as Determinant. The
// first two result columns come from the bottom minors c, the last two from the top minors s.
Matrix4x4 Matrix4x4::Inverse() const {
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    float inv = 1.0f / det;

    Matrix4x4 r;
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * inv;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * inv;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * inv;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * inv;

    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * inv;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * inv;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * inv;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * inv;

    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * inv;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * inv;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * inv;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * inv;

    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * inv;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * inv;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * inv;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * inv;

    // A nearly singular matrix can still overflow; keep the "no NaN" promise.
    for (auto e : kElements)
        if (!std::isfinite(r.*e)) return Zero();
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
    return t;
}

// Takes the z column as forward and the y column as up. The x column is not read, so a mirrored x
// axis does not affect the result.
Quaternion Matrix4x4::Rotation() const {
    return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
}

Vector3 Matrix4x4::LossyScale() const {
    // Column lengths lose their signs, and the determinant only shows whether an odd number of
    // axes is mirrored. A TRS scale of (1, -2, 1) therefore comes back as (-1, 2, 1).
    Vector3 s(Vector3(m00, m10, m20).Magnitude(), Vector3(m01, m11, m21).Magnitude(),
              Vector3(m02, m12, m22).Magnitude());
    // A mirrored basis shows up as a negative x scale.
    if (Determinant() < 0.0f) s.x = -s.x;
    return s;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector3 r = MultiplyPoint3x4(p);
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // With w at 0 there is no finite projected point, so the undivided result is returned.
    if (w == 0.0f) return r;
    return r / w;
}

// The right-hand matrix acts first: a translation by x = 5 times a uniform scale of 2 takes x = 1
// to 7.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    return true;
}

}  // namespace engine
