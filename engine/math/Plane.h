#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Plane of points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    // Through three points, normal by their winding (left-handed: clockwise seen from the front).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        *this = Plane(inNormal, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) { *this = Plane(a, b, c); }
    constexpr Plane Flipped() const {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }
    void Flip() { *this = Flipped(); }
    // Moves the plane by `translation` in space.
    void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const {
        return p - normal * GetDistanceToPoint(p);
    }

    // True when the ray hits the plane in front of its origin. `enter` is the distance along the
    // ray (negative if the plane is behind; 0 if the ray is parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.direction, normal);
        float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
