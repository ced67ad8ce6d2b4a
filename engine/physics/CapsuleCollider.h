#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `Center` along the local axis `Direction` (0 = x, 1 = y, 2 = z), `Height` long
// from end to end (never shorter than its diameter). The height scales with that axis's world
// scale, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Logs an error and keeps the axis for anything but 0, 1 or 2.
    void SetDirection(int direction);

protected:
    void BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
