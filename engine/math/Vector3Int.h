/*
 * Holds exact integer positions in three dimensions, for instance cells of a grid, and can be
 * hashed. It converts implicitly to Vector3 and, losing z, to Vector2Int; coming from Vector3
 * takes an explicit choice of floor, ceil or round. Arithmetic stays in int except for lengths and
 * float scaling. The hash builds on detail::MixHash from Vector2Int.h and agrees with the exact
 * ==.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    // Dropping z is implicit; adding it is explicit, as engines have it.
    constexpr explicit Vector3Int(const Vector2Int& v) : x(v.x), y(v.y) {}
    // Positions that differ only in z become equal after this conversion, which matters when the
    // result is used as a key.
    constexpr operator Vector2Int() const { return {x, y}; }
    // Components beyond 16777216 in magnitude may be rounded, as float has 24 bits of precision.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    int operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
        }
        detail::ReportMathError("Invalid Vector3Int index!");
        // A const read can return a plain 0 by value; the overload below has to hand out a
        // reference instead.
        return 0;
    }
    int& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
        }
        detail::ReportMathError("Invalid Vector3Int index!");
        // Writes made through a bad index go to the scratch int, not to a component.
        return detail::ScratchInt();
    }
    void Set(int newX, int newY, int newZ) { x = newX, y = newY, z = newZ; }

    // The int sum must not overflow. With 32-bit int and three equal components, 26754 still fits
    // (2147329548) and 26755 does not.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const {
        // Converting before multiplying keeps large components from overflowing int, at the price
        // of float rounding.
        float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
        return std::sqrt(fx * fx + fy * fy + fz * fz);
    }
    // Each axis is limited on its own and in place, so `min` must not exceed `max` on any axis.
    void Clamp(const Vector3Int& min, const Vector3Int& max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
        z = Mathf::Clamp(z, min.z, max.z);
    }

    constexpr Vector3Int& operator+=(const Vector3Int& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(const Vector3Int& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vector3Int& operator*=(int d) {
        x *= d, y *= d, z *= d;
        return *this;
    }

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    // The lowest int has no positive counterpart, so no component may hold it here.
    friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
    // Scaling by a float widens to Vector3 (as the implicit conversion would in C#) instead of
    // silently truncating the factor.
    friend constexpr Vector3 operator*(const Vector3Int& a, float d) { return Vector3(a) * d; }
    // 0.5f * (1, 2, 3) gives (0.5, 1, 1.5), the same as with the factor on the right.
    friend constexpr Vector3 operator*(float d, const Vector3Int& a) { return Vector3(a) * d; }
    friend Vector3Int operator/(const Vector3Int& a, int d) {
        // Integer division by zero is undefined in C++, so it is reported and answered with zero
        // before the division is reached.
        if (d == 0) {
            detail::ReportMathError("Vector3Int division by zero");
            return Zero();
        }
        // Rounds towards zero: (-7, 7, 0) / 2 gives (-3, 3, 0). Cell lookups that need a floor for
        // negative positions cannot rely on it.
        return {a.x / d, a.y / d, a.z / d};
    }
    // Exact, unlike the tolerant == of Vector3. Hashed containers need this, since equal keys must
    // have equal hashes.
    friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }
    constexpr bool Equals(const Vector3Int& o) const { return *this == o; }

    // The difference is formed in int first and has to fit there.
    static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).Magnitude(); }
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        // The casts through uint32_t keep a negative x from filling the half that belongs to y.
        uint64_t xy = static_cast<uint64_t>(static_cast<uint32_t>(v.x)) |
                      (static_cast<uint64_t>(static_cast<uint32_t>(v.y)) << 32);
        // Three 32-bit components do not fit in 64 bits, so xy is mixed before z is folded in.
        // Without the inner mix, z would land directly on the bits of x, and (1, 0, 0) and (0, 0,
        // 1) would collide.
        return engine::detail::MixHash(engine::detail::MixHash(xy) ^ static_cast<uint32_t>(v.z));
    }
};
