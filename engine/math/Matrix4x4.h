#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 matrix stored column-major; field mRC is row R, column C. Vectors are columns (M * v), so
// in A * B the transform B applies first. A default-constructed matrix is all zeros.
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        return {Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1)};
    }

    // Element access by row and column; out of range reports an error and reads 0.
    float operator()(int row, int col) const;
    float& operator()(int row, int col);
    // Element by column-major index (row + col * 4).
    float operator[](int index) const { return (*this)(index % 4, index / 4); }

    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, const Vector4& v);
    void SetRow(int i, const Vector4& v);
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // --- builders ---
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // OpenGL-style clip space (z from -1 at near to 1 at far), camera looking down -Z.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world transform placed at `from` with +Z facing `to` (not a view matrix).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    void SetTRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
        *this = TRS(pos, rot, scale);
    }

    // --- algebra ---
    float Determinant() const;
    // A singular matrix inverts to the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }
    bool IsIdentity() const { return *this == Identity(); }
    // Rotation and scale of a TRS matrix (no shear assumed).
    Quaternion Rotation() const;
    Vector3 LossyScale() const;

    // Full projective transform; w == 0 skips the divide instead of producing infinities.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform (ignores the bottom row).
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // Direction only (no translation).
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    // Approximate, column by column, as the engine compares its vectors.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

}  // namespace engine
