#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Internal geometry of the physics world: convex pieces in world space and the closed-form tests
// between them. Every collider is one convex piece (box, sphere, capsule) or a set of triangles.
namespace engine::physics_detail {

// An axis-aligned box by its corners (the broadphase's currency).
struct Aabb {
    Vector3 min, max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb Inflated(float r) const { return {min - Vector3(r, r, r), max + Vector3(r, r, r)}; }
    void Grow(const Vector3& p) {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    void Grow(const Aabb& b) {
        Grow(b.min);
        Grow(b.max);
    }
    bool Finite() const;
    static Aabb Around(const Vector3& p) { return {p, p}; }
};

// One convex piece of a collider.
struct ConvexPart {
    enum class Kind { Rounded, Box, Triangle };
    Kind kind = Kind::Rounded;
    // Rounded: every point within `radius` of the segment p0..p1; a sphere when they coincide.
    Vector3 p0, p1;
    float radius = 0;
    // Box: centre, orthonormal axes and half extents.
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;
    // Triangle: corners wound so that Cross(v1 - v0, v2 - v0) points out of the front face.
    Vector3 v[3];

    static ConvexPart Sphere(const Vector3& c, float r);
    static ConvexPart Capsule(const Vector3& a, const Vector3& b, float r);
    static ConvexPart Box(const Vector3& c, const Quaternion& rotation, const Vector3& halfExtents);
    static ConvexPart Triangle(const Vector3& a, const Vector3& b, const Vector3& c);

    Aabb Bounds() const;
};

// Where a ray or a sweep first touches a piece.
struct PartHit {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

// Penetration of piece a into piece b: moving a by normal * depth separates them (normal points
// from b towards a); point lies on the touching features.
struct Contact {
    Vector3 normal;
    float depth = 0;
    Vector3 point;
};

// The ray o + t d (d of unit length), 0 <= t <= maxDistance. A ray whose origin lies inside the
// piece or on its surface misses it; triangles are hit from their front only.
bool RayPart(const ConvexPart& part, const Vector3& o, const Vector3& d, float maxDistance, PartHit& hit);
// A sphere of radius r moved from o along d. A sphere that starts overlapping or touching the
// piece hits at distance 0 (point o, normal -d); triangles are hit from both sides.
bool SweepPart(const ConvexPart& part, const Vector3& o, float r, const Vector3& d, float maxDistance,
               PartHit& hit);
// The point of the piece nearest to p (p itself inside a solid piece).
Vector3 ClosestPointOnPart(const ConvexPart& part, const Vector3& p);
// Whether two pieces overlap or touch, and how deep.
bool ContactParts(const ConvexPart& a, const ConvexPart& b, Contact& contact);

// Building blocks, exposed for the tests and the shapes.
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
// Squared distance between segments p1q1 and p2q2, with the nearest points on each.
float ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                            Vector3& c1, Vector3& c2);

}  // namespace engine::physics_detail
