/*
 * Flies a thrown object along the track and hands it back to its pool when its time is up. The
 * pool's spawn message resets the parts and starts the countdown; the thrower then calls Fire,
 * which sets the velocity and the spin. WhenCreated has to run first, as it collects the body and
 * the child positions the later steps use.
 */
#include "runner/villain/RickshawProjectile.h"

#include "core/SimplePool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"

namespace runner {

RickshawProjectile::RickshawProjectile(const RickshawProjectile& other)
    : engine::Component(other),
      _despawnTime(other._despawnTime),
      _spinningBody(other._spinningBody),
      _rotationSpeed(other._rotationSpeed) {}

void RickshawProjectile::WhenCreated() {
    _rigidbody = GetSceneObject()->GetComponent<engine::Rigidbody>();
    _childrenPositions.clear();
    engine::Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        _childrenPositions.emplace_back(child, child->LocalPosition());
    }
}

bool RickshawProjectile::HandleMessage(std::string_view message, std::string_view) {
    if (message != core::SimplePool::SpawnMessage) return false;
    ResetProjectile();
    DespawnAfterXSeconds();
    return true;
}

void RickshawProjectile::ResetProjectile() {
    // Only the linear velocity is cleared; Fire overwrites the spin on the next throw.
    if (engine::Rigidbody* spin = _spinningBody.Get()) spin->SetVelocity(engine::Vector3());
    for (const auto& [child, position] : _childrenPositions)
        if (engine::Transform* t = child.Get()) t->SetLocalPosition(position);
}

void RickshawProjectile::DespawnAfterXSeconds() {
    // A countdown left from an earlier spawn would otherwise return the object in the middle of
    // its new flight.
    if (_despawnCr) StopRoutine(_despawnCr);
    _despawnCr = StartRoutine(DespawnRoutine());
}

engine::Routine RickshawProjectile::DespawnRoutine() {
    co_await engine::WaitForSeconds{_despawnTime};
    // Cleared before the despawn, so the next spawn doesn't try to stop a routine that has ended.
    _despawnCr = {};
    core::SimplePool::Despawn(GetSceneObject());
}

void RickshawProjectile::Fire(const engine::Vector3& trackDirection, float trackSpeed, float additionalSpeed) {
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(trackDirection * (trackSpeed + additionalSpeed));
    // The draw gives 0 or 1, so the part spins either way with equal chance.
    const float sign = engine::Engine::Current().GetRandom().Range(0, 2) == 0 ? -1.0f : 1.0f;
    if (engine::Rigidbody* spin = _spinningBody.Get()) spin->SetAngularVelocity(_rotationSpeed * sign * SpinFactor);
}

}  // namespace runner
