/*
 * Two-component float vector with arithmetic, measurement and movement helpers, used as a plain
 * value. Lengths come from SqrMagnitude, and several helpers compare squared lengths so that they
 * take a square root just when they must rescale. The == operator tolerates small differences
 * while Equals does not. SmoothDamp is the one helper that carries state between calls, through a
 * velocity the caller owns.
 */
#pragma once
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 NegativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
        }
        detail::ReportMathError("Invalid Vector2 index!");
        return 0.0f;
    }
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
        }
        detail::ReportMathError("Invalid Vector2 index!");
        // The reference must bind to something, so a bad index yields a scratch float, and writing
        // to it leaves x and y untouched.
        return detail::ScratchFloat();
    }
    void Set(float newX, float newY) { x = newX, y = newY; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float mag = Magnitude();
        // Vectors of length 1e-5 or less become zero, which avoids dividing by zero and amplifying
        // noise. Callers can test the result for zero to detect a missing direction.
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    // Exact comparison; == is approximate.
    constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d, y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d, y /= d;
        return *this;
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    // Multiplies component by component; use Dot for the scalar product.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // Approximate, as engines compare vectors: within 1e-5 of each other.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // Infinite components fail this test, since infinity minus infinity is NaN:
        // PositiveInfinity() does not == itself, though Equals reports a match.
        return (a - b).SqrMagnitude() < 1e-10f;
    }
    friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 to = target - current;
        float sqDist = to.SqrMagnitude();
        // Returning target itself makes arrival exact, and the zero test protects the division
        // below. A negative delta skips the arrival check and moves away from the target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From (0, 0) towards (10, 0) with a delta of 3 this gives (3, 0).
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // A quarter turn counter-clockwise with Y up: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        // Expects a unit normal, as its length is not divided out. Direction (1, -1) on normal (0,
        // 1) has a dot of -1 and reflects to (1, 1).
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.SqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can carry the ratio slightly outside -1..1, where acos returns NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // Moves current towards target like a critically damped spring and returns the new position.
    // The caller must keep currentVelocity and pass it back on the next call, or the motion loses
    // its momentum.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // The floor keeps omega finite when smoothTime is zero or negative.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float od = omega * deltaTime;
        // Approximates e^-od without calling exp: at od = 1 it gives 1 / 2.715, about 0.368. With
        // deltaTime 0 it is 1, and the position stays where it was.
        float exp = 1.0f / (1.0f + od + 0.48f * od * od + 0.235f * od * od * od);
        Vector2 change = current - target;
        Vector2 originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        float sq = change.SqrMagnitude();
        // Shortening the offset to maxSpeed * smoothTime limits the speed when the target is far
        // away.
        if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
        // Shifts the working target to match the shortened offset; originalTo keeps the real one
        // for the overshoot test.
        target = current - change;
        Vector2 temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        Vector2 output = target + (change + temp) * exp;
        // A positive dot means the output lies beyond the real target as seen from current.
        // Snapping there and clearing the velocity prevents oscillation around it.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            currentVelocity = Zero();
        }
        return output;
    }
};

}  // namespace engine
