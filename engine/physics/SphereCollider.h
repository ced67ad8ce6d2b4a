#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `Center` (local space); its radius scales with the largest world scale axis.
class SphereCollider : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
