/*
 * Provides four-component float vectors whose w is treated like the other three in lengths,
 * products and comparisons. Vector2 and Vector3 convert to it and back implicitly, so w is lost on
 * a round trip. Tolerances match those of Vector3: lengths up to 1e-5 normalise to zero, and ==
 * accepts differences below 1e-5. Functions return new values, apart from the compound operators,
 * Set, Normalize and writes through the index operator.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    // w stays 0, so a caller that needs another w, such as 1 for a homogeneous point, must use the
    // four-argument form.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Widening conversions fill with 0; narrowing ones drop the extra components.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // w is dropped, not divided by: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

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
        detail::ReportMathError("Invalid Vector4 index!");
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
        detail::ReportMathError("Invalid Vector4 index!");
        // The caller gets a writable float even for a bad index, and no component changes.
        return detail::ScratchFloat();
    }
    void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    // w counts in full, so One() has a squared length of 4 and a length of 2.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        float mag = Magnitude();
        // Avoids dividing by a zero length; a NaN length also fails the test and gives zero.
        return mag > 1e-5f ? *this / mag : Zero();
    }
    void Normalize() { *this = Normalized(); }
    // Exact per component, for cases where the tolerance of == is too loose.
    constexpr bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x, y += o.y, z += o.z, w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x, y -= o.y, z -= o.z, w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d, y *= d, z *= d, w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d, y /= d, z /= d, w /= d;
        return *this;
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator*(float d, const Vector4& a) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    // There is no check for zero: under IEEE rules a zero divisor gives infinities or NaN.
    // Normalized, MoveTowards and Project test their divisors beforehand.
    friend constexpr Vector4 operator/(const Vector4& a, float d) {
        return {a.x / d, a.y / d, a.z / d, a.w / d};
    }
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // Compares the squared distance with the square of 1e-5. Because of the tolerance, a == b
        // and b == c do not imply a == c.
        return (a - b).SqrMagnitude() < 1e-10f;
    }
    friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside 0 to 1 extrapolates: t = 2 lands as far beyond b as b is from a. At t = 1 rounding
    // may leave the result slightly off b.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        Vector4 to = target - current;
        float sqDist = to.SqrMagnitude();
        // Returning the target itself avoids both overshoot and a division by zero. A negative
        // step skips the distance test and moves away: from zero towards (0, 0, 0, 10), 4 gives
        // (0, 0, 0, 4) and -4 gives (0, 0, 0, -4).
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Project(const Vector4& a, const Vector4& b) {
        float sq = Dot(b, b);
        if (sq < Mathf::Epsilon) return Zero();
        // b need not be unit length: (1, 2, 3, 4) onto (0, 0, 0, 2) is 8 / 4 = 2 times b, or (0,
        // 0, 0, 4).
        return b * (Dot(a, b) / sq);
    }
    // Works per component, so the result may equal neither input: (1, 5, 0, 0) and (2, 3, 0, 0)
    // give (1, 3, 0, 0).
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

}  // namespace engine
