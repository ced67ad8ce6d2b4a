#include "engine/physics/PlaneCollider.h"

#include <utility>

#include "engine/physics/WorldShape.h"

namespace engine {

void PlaneCollider::BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const {
    const Matrix4x4& m = pose.matrix;
    const float h = kHalfSize;
    Vector3 p00 = m.MultiplyPoint3x4({-h, 0, -h}), p10 = m.MultiplyPoint3x4({h, 0, -h});
    Vector3 p01 = m.MultiplyPoint3x4({-h, 0, h}), p11 = m.MultiplyPoint3x4({h, 0, h});
    // Wound to face local +Y; a mirroring transform flips the winding back so the face stays on
    // the side the plane's up now points to.
    std::vector<physics_detail::Triangle> tris{{p00, p01, p11}, {p00, p11, p10}};
    if (m.Determinant() < 0.0f)
        for (auto& t : tris) std::swap(t.b, t.c);
    out = physics_detail::WorldShape::Triangles(std::move(tris));
}

}  // namespace engine
