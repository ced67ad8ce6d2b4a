/*
 * Supplies float vector arithmetic in three dimensions, along with projection, interpolation,
 * rotation and damped motion. Slerp and RotateTowards reduce their inputs to unit directions and
 * an angle, then share RotateInPlane, which falls back on AnyPerpendicular when the two directions
 * define no plane. Near-zero lengths are caught before dividing in the normalising, projecting and
 * turning functions. Nothing is remembered between calls, so SmoothDamp relies on the caller to
 * hold its velocity and pass it back each step.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Vector2 <-> Vector3 convert implicitly (z = 0 / z dropped), as game code expects.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 PositiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
        }
        detail::ReportMathError("Invalid Vector3 index!");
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
        }
        detail::ReportMathError("Invalid Vector3 index!");
        // Gives the caller a float to write to that is not part of this vector.
        return detail::ScratchFloat();
    }
    void Set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero or tiny vectors normalise to zero rather than to NaN.
    Vector3 Normalized() const {
        float mag = Magnitude();
        // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). A NaN length fails the comparison too
        // and also gives zero.
        return mag > 1e-5f ? Vector3(x / mag, y / mag, z / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
    // Exact comparison; == is approximate.
    constexpr bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d, y *= d, z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d, y /= d, z /= d;
        return *this;
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // Approximate, as engines compare vectors: within 1e-5 of each other.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        // 1e-10 is the square of 1e-5, which saves a root. The relation is not transitive, so it
        // does not suit hashing or ordering. Infinite components subtract to NaN and compare
        // unequal; Equals handles those.
        return (a - b).SqrMagnitude() < 1e-10f;
    }
    friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of arguments sets the sign: Cross(Right(), Up()) is Forward(), and swapping them
    // gives Back(). Parallel vectors give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static float Magnitude(const Vector3& v) { return v.Magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.SqrMagnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 to = target - current;
        float sqDist = to.SqrMagnitude();
        // The zero test avoids dividing by a zero length below. The sign test is needed because
        // squaring hides a negative step, which is meant to move away from the target: from the
        // origin towards (10, 0, 0), a step of 3 gives (3, 0, 0) and -3 gives (-3, 0, 0).
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    void Scale(const Vector3& s) { x *= s.x, y *= s.y, z *= s.z; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Comparing squares keeps the root for vectors that need shortening. (3, 4, 0) with a
        // limit of 2 has 25 > 4 and becomes (1.2, 1.6, 0).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        // inNormal must have unit length, since the dot product is not divided by its square. (1,
        // -1, 0) against (0, 1, 0) has a dot of -1 and gives (1, 1, 0).
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return Zero();
        // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2,
        // 0, 0) is 6 / 4 = 1.5 times it, or (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // A near-zero planeNormal projects to zero, so v then comes back unchanged.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio slightly past 1 for parallel vectors, where acos would
        // return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from `from` to `to`, signed by which side of the plane through `axis` the turn goes.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Turning from Right() to Up() gives 90 about Forward() and -90 about Back(), because the
        // cross product points along Forward().
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Spherical interpolation of direction, linear interpolation of length.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        float magA = a.Magnitude(), magB = b.Magnitude();
        // A near-zero vector has no direction to turn, so the components are blended instead.
        if (magA < 1e-6f || magB < 1e-6f) return LerpUnclamped(a, b, t);
        Vector3 dirA = a / magA, dirB = b / magB;
        float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
        // Nearly parallel directions leave too small a difference to define a plane reliably, and
        // a straight blend is practically the same there.
        if (dot > 1.0f - 1e-6f) return LerpUnclamped(a, b, t);
        // Turns by the fraction t of the full angle. From (1, 0, 0) to (0, 3, 0) at t = 0.5 the
        // direction is at 45 degrees and the length is 2, about (1.414, 1.414, 0).
        Vector3 dir = RotateInPlane(dirA, dirB, dot, std::acos(dot) * t);
        return dir * Mathf::LerpUnclamped(magA, magB, t);
    }
    // Turns `current` towards `target` by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta. A negative angle turns away, stopping at the opposite direction.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta) {
        float magCur = current.Magnitude(), magTarget = target.Magnitude();
        if (magCur < 1e-6f || magTarget < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
        Vector3 dirCur = current / magCur, dirTarget = target / magTarget;
        float dot = Mathf::Clamp(Dot(dirCur, dirTarget), -1.0f, 1.0f);
        float mag = Mathf::MoveTowards(magCur, magTarget, maxMagnitudeDelta);
        // Directions closer than about 0.0014 radians count as aligned and take the target's
        // direction at once.
        if (dot > 1.0f - 1e-6f) return dirTarget * mag;
        float angle = std::acos(dot);
        // The upper limit stops at the target. The lower one stops where the separation reaches
        // PI: at an angle of PI/2 the range is -PI/2 to PI/2.
        float delta = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
        return RotateInPlane(dirCur, dirTarget, dot, delta) * mag;
    }

    // Critically damped spring towards target; the change is limited to maxSpeed * smoothTime in
    // length and the result never passes the target.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // Keeps the division below finite when smoothTime is zero or negative.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float od = omega * deltaTime;
        // A rational approximation of e^-od: for od = 1 it gives 1 / 2.715, about 0.368.
        float exp = 1.0f / (1.0f + od + 0.48f * od * od + 0.235f * od * od * od);
        Vector3 change = current - target;
        // `target` is overwritten below when the change is limited, and the overshoot test needs
        // the real one.
        Vector3 originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        float sq = change.SqrMagnitude();
        if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
        target = current - change;
        Vector3 temp = (currentVelocity + omega * change) * deltaTime;
        // Has to follow the computation of temp, which uses the velocity from before this step.
        currentVelocity = (currentVelocity - omega * temp) * exp;
        Vector3 output = target + (change + temp) * exp;
        // A positive dot means the output lies beyond the target as seen from current. Snapping to
        // it also clears the velocity, or the next call would carry on past it.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            currentVelocity = Zero();
        }
        return output;
    }

    // Makes `normal` unit length and `tangent` a unit vector perpendicular to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent) {
        normal.Normalize();
        // Must come before the tangent is projected, as a zero normal would remove nothing from
        // it.
        if (normal.SqrMagnitude() == 0.0f) normal = Forward();
        tangent = ProjectOnPlane(tangent, normal).Normalized();
        // Reached when the tangent was zero or parallel to the normal. The exact test is enough
        // because Normalized returns exactly zero for tiny vectors.
        if (tangent.SqrMagnitude() == 0.0f) tangent = AnyPerpendicular(normal);
    }

private:
    // A unit vector perpendicular to the unit vector `v`.
    static Vector3 AnyPerpendicular(const Vector3& v) {
        // Crossing with a nearly parallel axis would give a tiny result. For unit `v`, either
        // choice leaves a length of at least about 0.43.
        Vector3 c = Cross(v, Mathf::Abs(v.x) < 0.9f ? Right() : Up());
        return c.Normalized();
    }
    // Turns unit vector `from` by `radians` in the plane it spans with unit vector `to`; for
    // opposite vectors any perpendicular plane does.
    static Vector3 RotateInPlane(const Vector3& from, const Vector3& to, float dot, float radians) {
        // Removing the part of `to` along `from` leaves a perpendicular on the side of `to`, so
        // positive radians turn towards it. `dot` must be the dot product of these two vectors.
        Vector3 perp = (to - from * dot).Normalized();
        if (perp.SqrMagnitude() == 0.0f) perp = AnyPerpendicular(from);
        return from * std::cos(radians) + perp * std::sin(radians);
    }
};

}  // namespace engine
