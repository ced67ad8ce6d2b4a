/*
 * Stores a capsule's local parameters and converts them into a world-space segment with a radius.
 * Accepted parameter changes go through ShapeChanged, which makes the cached shape outdated.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/WorldShape.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogError("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), not " +
                        std::to_string(direction));
        return;
    }
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(const physics_detail::ShapePose& pose,
                                 physics_detail::WorldShape& out) const {
    Vector3 s(std::fabs(pose.lossyScale.x), std::fabs(pose.lossyScale.y), std::fabs(pose.lossyScale.z));
    float axisScale = _direction == 0 ? s.x : (_direction == 1 ? s.y : s.z);
    // A capsule stays round, so under uneven scale the larger of the two cross axes decides: with
    // direction y and scale (2, 1, 3) the radius grows by 3.
    float radiusScale =
        _direction == 0 ? std::max(s.y, s.z) : (_direction == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    Vector3 axis =
        _direction == 0 ? Vector3::Right() : (_direction == 1 ? Vector3::Up() : Vector3::Forward());
    float r = std::fabs(_radius) * radiusScale;
    // Removes the round cap from half the height: height 2 and radius 0.5 at scale 1 leave 0.5. If
    // the height is below the diameter the result is 0, which makes a sphere.
    float halfSegment = std::max(std::fabs(_height) * axisScale * 0.5f, r) - r;
    Vector3 c = pose.matrix.MultiplyPoint3x4(_center);
    Vector3 along = (pose.rotation * axis) * halfSegment;
    out = physics_detail::WorldShape::Convex(physics_detail::ConvexPart::Capsule(c - along, c + along, r));
}

}  // namespace engine
