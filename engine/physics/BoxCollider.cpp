/*
 * Turns a box collider's local centre and size into a world-space convex box, and reports each
 * parameter change through ShapeChanged so that the cached shape is rebuilt.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/WorldShape.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const {
    Vector3 s = Vector3::Scale(_size, pose.lossyScale) * 0.5f;
    // Half extents must not be negative, yet a mirrored scale can make them so: size 2 at scale -3
    // gives -3, stored as 3.
    Vector3 half(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    out = physics_detail::WorldShape::Convex(
        physics_detail::ConvexPart::Box(pose.matrix.MultiplyPoint3x4(_center), pose.rotation, half));
}

}  // namespace engine
