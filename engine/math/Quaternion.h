#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Rotation as a unit quaternion. Angles are degrees; Euler angles use the engine convention of
// rotating about Z, then X, then Y (q = qY * qX * qZ) in a left-handed, Y-up, Z-forward frame.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
        }
        detail::ReportMathError("Invalid Quaternion index!");
        return 0.0f;
    }
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
        }
        detail::ReportMathError("Invalid Quaternion index!");
        return detail::ScratchFloat();
    }
    void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    // --- construction ---
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Zero forward gives identity; an up parallel to forward falls back to the shortest turn.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Each angle in [0, 360).
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    void SetLookRotation(const Vector3& forward, const Vector3& up = Vector3::Up()) {
        *this = LookRotation(forward, up);
    }
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

    // --- algebra ---
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(const Quaternion& q);
    // Zero-length quaternions normalise to identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }
    // Degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // --- interpolation ---
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Composition: (a * b) applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a vector.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // Approximate, as engines compare rotations (note: q and -q compare unequal, as there).
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return Dot(a, b) > 1.0f - 1e-6f;
    }
    friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
    constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

}  // namespace engine
