#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A flat 10 x 10 square in the local XZ plane around the origin, facing local +Y (like a plane
// mesh). It is one-sided for rays, as a mesh is: rays from below pass through.
class PlaneCollider : public Collider {
public:
    static constexpr float kHalfSize = 5.0f;

protected:
    void BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const override;
};

}  // namespace engine
