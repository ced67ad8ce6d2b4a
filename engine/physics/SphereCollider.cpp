/*
 * Holds a sphere's local centre and radius, reports each change through ShapeChanged, and builds
 * the world-space sphere from them on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/WorldShape.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::BuildShape(const physics_detail::ShapePose& pose,
                                physics_detail::WorldShape& out) const {
    const Vector3& s = pose.lossyScale;
    // Absolute values let mirrored scales work: scale (1, -3, 2) triples the radius, and the shape
    // stays a sphere.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    out = physics_detail::WorldShape::Convex(physics_detail::ConvexPart::Sphere(
        pose.matrix.MultiplyPoint3x4(_center), std::fabs(_radius) * scale));
}

}  // namespace engine
