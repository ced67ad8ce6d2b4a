/*
 * Pairs two ints into a grid coordinate with exact arithmetic and comparison, so it can serve as a
 * key in hashed containers. Values widen to Vector2 implicitly, while the way back goes through
 * the floor, ceil or round functions, which make the caller choose the rounding. Lengths and
 * distances come out as float. The hash specialisation at the end packs both components into 64
 * bits and passes them through detail::MixHash.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // A float holds integers exactly only up to 16777216 in magnitude, so 16777217 arrives in the
    // Vector2 as 16777216.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    int operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
        }
        detail::ReportMathError("Invalid Vector2Int index!");
        return 0;
    }
    int& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
        }
        detail::ReportMathError("Invalid Vector2Int index!");
        // A reference has to refer to some int, so a bad index yields the scratch one and a write
        // through it leaves x and y alone.
        return detail::ScratchInt();
    }
    void Set(int newX, int newY) { x = newX, y = newY; }

    // Computed in int, so the sum has to fit: with 32-bit int, (32767, 32767) gives 2147352578,
    // but (32768, 32768) overflows. Magnitude works in float and has no such limit.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(static_cast<float>(x) * x + static_cast<float>(y) * y); }
    void Clamp(const Vector2Int& min, const Vector2Int& max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
    }

    constexpr Vector2Int& operator+=(const Vector2Int& o) {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(const Vector2Int& o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vector2Int& operator*=(int d) {
        x *= d, y *= d;
        return *this;
    }

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
    // Scaling by a float widens to Vector2 instead of silently truncating the factor.
    friend constexpr Vector2 operator*(const Vector2Int& a, float d) { return Vector2(a) * d; }
    // 0.5f * (1, 3) gives (0.5, 1.5); through the int overload the factor would become 0.
    friend constexpr Vector2 operator*(float d, const Vector2Int& a) { return Vector2(a) * d; }
    // Integer division by zero is reported and gives zero instead of trapping.
    friend Vector2Int operator/(const Vector2Int& a, int d) {
        if (d == 0) {
            detail::ReportMathError("Vector2Int division by zero");
            return Zero();
        }
        // Truncates towards zero, so (-3, 3) / 2 gives (-1, 1), not the floor of -1.5.
        return {a.x / d, a.y / d};
    }
    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) {
        return a.x == b.x && a.y == b.y;
    }
    friend constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }
    constexpr bool Equals(const Vector2Int& o) const { return *this == o; }

    // The subtraction is done in int before the float length is taken, so each difference must fit
    // in an int.
    static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).Magnitude(); }
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    static Vector2Int FloorToInt(const Vector2& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(const Vector2& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
};

namespace detail {
// splitmix64 finaliser: spreads neighbouring grid cells across buckets.
constexpr std::size_t MixHash(uint64_t v) {
    // Without this addition an input of 0 would pass through the remaining steps unchanged.
    v += 0x9e3779b97f4a7c15ull;
    // A multiplication carries bits only upwards, so the shifts first fold the high half into the
    // low bits. With a 64-bit size_t, distinct inputs keep distinct results, as each step can be
    // undone.
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::size_t>(v ^ (v >> 31));
}
}  // namespace detail

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        // Going through uint32_t prevents sign extension: x = -1 would otherwise set the upper 32
        // bits and swamp y. (-1, 2) packs to 0x00000002ffffffff.
        return engine::detail::MixHash(static_cast<uint64_t>(static_cast<uint32_t>(v.x)) |
                                       (static_cast<uint64_t>(static_cast<uint32_t>(v.y)) << 32));
    }
};
