/*
 * Keeps a body's settings and gathers what it is asked to do, leaving the motion to the physics
 * world it registers with. Forces, torques and move targets wait in fields for the next fixed
 * step, while pose reads and writes go straight to the object's transform. Explosion pushes end in
 * an ordinary AddForce call and so follow its mode rules. The centre of mass is not stored but
 * worked out from a world snapshot on request.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {
constexpr float kMinMass = 1e-7f;
}

Rigidbody::Rigidbody() {
    // Without a current engine there is no world to join, so the body is built but stays
    // unregistered.
    if (Engine::CurrentOrNull()) PhysicsWorld::Get().RegisterBody(this);
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _isKinematic(other._isKinematic),
      _useGravity(other._useGravity),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag) {
    // Copying fields does not enter the copy in the world; it has to register under its own
    // address.
    if (Engine::CurrentOrNull()) PhysicsWorld::Get().RegisterBody(this);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    // The finite test must come first: std::max(NaN, kMinMass) would return the NaN. So -2 becomes
    // 1e-7, while NaN or infinity becomes 1.
    _mass = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
}
void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
}
void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
}

Vector3 Rigidbody::Position() const {
    Transform* t = GetTransform();
    return t ? t->Position() : Vector3::Zero();
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (Transform* t = GetTransform()) t->SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
    Transform* t = GetTransform();
    return t ? t->Rotation() : Quaternion::Identity();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (Transform* t = GetTransform()) t->SetRotation(rotation);
}

void Rigidbody::MovePosition(const Vector3& position) {
    _movePosition = position;
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _moveRotation = rotation;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Dropped at the call, not in the step: a force given while kinematic does not reappear if the
    // body turns dynamic before the step.
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            // Each mode has its own sum, so the step can still tell them apart after several
            // calls.
            _force += force;
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _velocityChange += force;
            break;
        case ForceMode::Acceleration:
            _acceleration += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularVelocityChange += torque;
            break;
        case ForceMode::Acceleration:
            _angularAcceleration += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (_isKinematic) return;
    Vector3 com = WorldCenterOfMass();
    float falloff = 1.0f;
    if (explosionRadius > 0.0f) {
        float distance = Vector3::Distance(com, explosionPosition);
        // Leaving at the radius keeps the factor below from going negative. With radius 10,
        // distance 4 gives 0.6 and distance 10 gives no push.
        if (distance >= explosionRadius) return;
        falloff = 1.0f - distance / explosionRadius;
    }
    // The push comes from below the blast when lifted, so nearby bodies fly up as well as out.
    Vector3 origin = explosionPosition - Vector3::Up() * upwardsModifier;
    // Only the direction uses the lowered origin. For a blast at zero, a centre of mass at (3, 0,
    // 0) and a modifier of 4, the origin is (0, -4, 0) and the direction (0.6, 0.8, 0).
    Vector3 direction = (com - origin).Normalized();
    AddForce(direction * (explosionForce * falloff), mode);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    // Both are needed below, the engine for its world and the transform for a pose; lacking
    // either, the answer is the zero vector.
    if (!Engine::CurrentOrNull() || !GetTransform()) return Vector3::Zero();
    auto snapshot = PhysicsWorld::Get().Sync();
    return physics_detail::MassOf(*snapshot, *this).centerOfMass;
}

}  // namespace engine
