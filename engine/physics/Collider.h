#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneEdits.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace physics_detail {
class PhysicsWorld;
struct ShapePose;
struct WorldShape;
}  // namespace physics_detail

// A shape that takes part in physics: queries see it while it is enabled and its object is
// active; triggers report overlaps instead of colliding. The shape follows the object's world
// pose and scale at once; a collider belongs to the nearest body on its own object or above it.
class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) {
        if (_isTrigger != trigger) detail::SceneEdited();
        _isTrigger = trigger;
    }

    // The world-space box around the shape as it is now.
    Bounds GetBounds() const;
    // The nearest body on this object or an ancestor (inactive ones included), or none.
    Rigidbody* AttachedRigidbody() const;
    // A ray against this collider alone (its layer and trigger flag do not matter). A ray that
    // starts inside or on the surface misses. Needs the collider enabled on an active object.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // Order of creation within the engine: ties between equally distant hits go to the lower.
    int CreationIndex() const { return _creationIndex; }

    void WhenEnabled() override;

protected:
    // Derived colliders call this when a parameter of their shape changes.
    void ShapeChanged() {
        ++_shapeVersion;
        detail::SceneEdited();
    }
    virtual void BuildShape(const physics_detail::ShapePose& pose, physics_detail::WorldShape& out) const = 0;

private:
    friend class physics_detail::PhysicsWorld;
    // The world shape for the present pose and parameters (cached, rebuilt on change).
    std::shared_ptr<const physics_detail::WorldShape> CurrentShape() const;

    bool _isTrigger = false;
    int _creationIndex = -1;
    unsigned _shapeVersion = 1;
    // Bumped each time the collider becomes enabled, so an overlap that outlives a disable and
    // re-enable counts as new.
    unsigned _enableCount = 0;
    mutable std::shared_ptr<const physics_detail::WorldShape> _shape;
    mutable Matrix4x4 _shapeMatrix;
    mutable unsigned _shapeBuiltVersion = 0;
    LineageCache<Rigidbody*> _body;  // asked of the physics world every step
};

}  // namespace engine
