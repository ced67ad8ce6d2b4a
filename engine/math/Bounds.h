/*
 * Stores an axis-aligned box as centre and half-size and derives the min and max corners whenever
 * they are needed. Edits made to a corner are turned back into the stored form by SetMinMax, while
 * the containment, overlap, closest-point and ray queries read the derived corners and change
 * nothing. The queries expect non-negative extents: with a negative one the corners swap on that
 * axis and Contains rejects every point.
 */
#pragma once
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Center() const { return center; }
    constexpr Vector3 Extents() const { return extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetCenter(const Vector3& c) { center = c; }
    constexpr void SetExtents(const Vector3& e) { extents = e; }
    constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
    // The opposite corner is read before SetMinMax writes anything, so it stays put while centre
    // and extents both change. Moving the min x of a box spanning 0..4 to 2 gives centre 3 and
    // extent 1.
    constexpr void SetMin(const Vector3& v) { SetMinMax(v, Max()); }
    constexpr void SetMax(const Vector3& v) { SetMinMax(Min(), v); }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Faces count as inside.
    constexpr bool Contains(const Vector3& p) const {
        Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Inclusive: boxes that only touch intersect.
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 mn = Min(), mx = Max(), omn = o.Min(), omx = o.Max();
        return mn.x <= omx.x && mx.x >= omn.x && mn.y <= omx.y && mx.y >= omn.y && mn.z <= omx.z &&
               mx.z >= omn.z;
    }
    constexpr void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
    }
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size (not the extents) by `amount` on each axis.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        Vector3 mn = Min(), mx = Max();
        return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
    }
    // 0 inside.
    constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    // Slab test. `distance` is where the ray enters the box; it is negative when the origin is
    // already inside (the entry point lies behind), so callers wanting "0 inside" clamp it.
    bool IntersectRay(const Ray& ray, float& distance) const {
        Vector3 mn = Min(), mx = Max();
        float tNear = Mathf::NegativeInfinity, tFar = Mathf::Infinity;
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            // A ray parallel to this pair of faces never crosses them, so it either misses
            // outright or the axis puts no limit on the interval; dividing by d here could yield
            // NaN.
            if (d == 0.0f) {
                if (o < mn[i] || o > mx[i]) {
                    distance = 0.0f;
                    return false;
                }
                continue;
            }
            float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
            // A negative direction reaches the max face first; swapping keeps t1 as the entry and
            // t2 as the exit.
            if (t1 > t2) std::swap(t1, t2);
            tNear = Mathf::Max(tNear, t1);
            tFar = Mathf::Min(tFar, t2);
        }
        // A hit needs the latest entry to come no later than the earliest exit, and that exit not
        // to lie behind the origin. For z faces at -1 and 1, an origin at z = -5 with direction
        // (0, 0, 1) gives 4 and 6, so distance is 4.
        if (tNear > tFar || tFar < 0.0f) {
            distance = 0.0f;
            return false;
        }
        distance = tNear == Mathf::NegativeInfinity ? 0.0f : tNear;  // zero direction, origin inside
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
