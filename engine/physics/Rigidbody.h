#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

namespace physics_detail {
class PhysicsWorld;
}

// A body that moves its object in the fixed step. A dynamic body falls under gravity, takes
// forces and is pushed out of solid colliders it runs into; a kinematic body moves only where it
// is told (MovePosition/MoveRotation) and pushes dynamic bodies aside. Colliders on this object
// and its descendants (up to the next body) belong to it, and their trigger and collision messages
// reach this object too (after the collider's own object). Bodies never sleep. The body simulates
// while its object is active; the component's enabled flag does not matter.
class Rigidbody : public Component {
public:
    Rigidbody();
    // A copy takes the settings (kinematic, gravity, mass, drags), not the motion.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    float Mass() const { return _mass; }
    // Masses are kept above a tiny positive floor.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    const Vector3& Velocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity) { _velocity = velocity; }
    // Radians per second about world axes.
    const Vector3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vector3& velocity) { _angularVelocity = velocity; }

    // The body's pose: its object's world position and rotation. Setting them teleports.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // Moves the body to the pose in the next fixed step (the last call before the step wins).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Forces are gathered and applied in the next fixed step; kinematic bodies ignore them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from a point lowered by `upwardsModifier` along world up, at the body's centre
    // of mass: full strength at the explosion's own position, falling linearly to nothing at
    // `explosionRadius` (distance from the explosion position to the world centre of mass; a
    // radius of 0 or less means no fall-off).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // The volume-weighted centre of the body's solid colliders in world space; its position when
    // it has none.
    Vector3 WorldCenterOfMass() const;
    bool IsSleeping() const { return false; }

private:
    friend class physics_detail::PhysicsWorld;

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    Vector3 _velocity;
    Vector3 _angularVelocity;
    // Gathered until the next fixed step.
    Vector3 _force, _acceleration, _impulse, _velocityChange;
    Vector3 _torque, _angularAcceleration, _angularImpulse, _angularVelocityChange;
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
};

}  // namespace engine
