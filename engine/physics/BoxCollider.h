#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size` around `Center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

protected:
    void BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const override;

private:
    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
