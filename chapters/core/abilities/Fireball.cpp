/*
 * Moves a projectile from launch to impact. Execute places it and calls SetTarget, which stores
 * the aim, may lock a collider through AttemptLock and starts the motion; EachFixedStep then
 * advances it while _isMoving is set. Flight ends by arrival or by collision, and both paths
 * pause, call TargetReached and then DestroyFireball. _hasHitTarget lets the hit effects run once
 * per SetTarget.
 */
#include "chapters/core/abilities/Fireball.h"

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/DemonChild.h"
#include "chapters/core/IDemon.h"
#include "chapters/core/Player.h"
#include "chapters/data/NiraConstants.h"
#include "core/SceneObjectExtensionMethods.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "location/core/Character.h"
#include "location/core/TargetFinder.h"

namespace chapters {

namespace {
constexpr float kLockAngle = 10.0f;
constexpr float kBurstDuration = 0.04f;
constexpr float kBurstForce = 175.0f;
constexpr float kBurstRadius = 2.0f;

float ShotPitch() { return engine::Engine::Current().GetRandom().Range(0.65f, 0.85f); }
}  // namespace

std::string Fireball::SpendableId() const {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Offensive::Fireball);
}

// Owner and position have to be in place before SetTarget: it checks the owner's type, and
// AttemptLock measures from the transform.
void Fireball::Execute(location::IInteractable* owner, engine::Vector3 spawnPos, engine::Vector3 targetPos) {
    _rigidbody = GetComponent<engine::Rigidbody>();
    this->owner = owner;
    GetTransform()->SetPosition(spawnPos);
    if (_rigidbody) _rigidbody->SetPosition(spawnPos);
    SetTarget(targetPos, engine::Vector3{});
    if (_audioSource) {
        _audioSource->SetPitch(ShotPitch());
        _audioSource->PlayOneShot(_sfxShoot);
    }
}

void Fireball::SetTarget(engine::Vector3 position, engine::Vector3 offset) {
    _hasHitTarget = false;
    _targetPosition = position;
    _offsetPosition = offset;
    if (dynamic_cast<Player*>(owner.Get())) AttemptLock(0.5f);
    if (!_isMoving) Resume();
}

void Fireball::Clear() {
    // SetTarget resumes movement, so Pause has to follow it.
    SetTarget(engine::Vector3{}, engine::Vector3{});
    Pause();
}

void Fireball::AttemptLock(float radius) {
    _lockedTarget = nullptr;
    const engine::Vector3 aim = _targetPosition + _offsetPosition;
    const engine::Vector3 from = GetTransform()->Position();
    const engine::Vector3 direction = (aim - from).Normalized();
    const float length = engine::Vector3::Distance(from, aim);
    // The probe starts one radius ahead, so a sphere of radius 0.5 has its back edge at the
    // projectile's position.
    const engine::Ray probe(from + direction * radius, direction);
    const int mask = core::SceneObjectExtensionMethods::GetPhysicsInteractableLayers(GetSceneObject());

    if (TargetFinder) {
        auto hit = location::TargetFinder::FindTargetInCone(length, length, probe, mask, kLockAngle);
        if (hit && hit->IsHit()) _lockedTarget = hit->Collider();
        // With a TargetFinder its answer is final: a miss leaves no lock and doesn't fall through
        // to the sphere cast.
        return;
    }
    float best = -1.0f;
    for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(probe, radius, length, mask)) {
        engine::Collider* collider = hit.collider.Get();
        if (!collider || !collider->GetSceneObject()->CompareTag("Target")) continue;
        // Picks the hit best aligned with the aim, not the nearest: 10 degrees off gives about
        // 0.98 and beats 20 degrees off at about 0.94.
        const float dot = engine::Vector3::Dot((hit.point - from).Normalized(), direction);
        if (dot > best) {
            best = dot;
            _lockedTarget = collider;
        }
    }
}

void Fireball::EachFixedStep() {
    if (!_isMoving) return;
    const engine::Vector3 destination = _lockedTarget ? _lockedTarget->GetBounds().center
                                                      : _targetPosition + _offsetPosition;
    // With a fixed step of 0.02 s this is 14 * 0.02 = 0.28 units, more than the 0.2 arrival
    // distance; MoveTowards stops at the destination, so the shot can't jump past it.
    const float step = MOVE_SPEED() * engine::Engine::Current().FixedDeltaTime();
    const engine::Vector3 next = engine::Vector3::MoveTowards(GetTransform()->Position(), destination, step);
    // The body follows at once, so the arrival test below reads this step's position.
    GetTransform()->SetPosition(next);
    if (_rigidbody) _rigidbody->MovePosition(next);
    if (engine::Vector3::Distance(next, destination) < COLLISION_DISTANCE()) {
        location::IInteractable* by = owner.Get();
        Pause();
        // Arrival passes the owner, which TargetReached takes as the sign to apply the effect to
        // the locked object.
        TargetReached(by);
        DestroyFireball(by);
    }
}

void Fireball::OnEnterCollision(location::IInteractable* other) {
    if (!other) return;
    // A hit on a DemonChild counts for the IDemon found in its parents, if there is one. An exact
    // Environment also ends the flight; other types are ignored and the shot flies on.
    if (location::IsExactly<DemonChild>(other)) {
        if (auto* demon = dynamic_cast<location::IInteractable*>(other->GetSceneObject()->GetComponentInParent<IDemon>()))
            other = demon;
    } else if (!location::IsExactly<location::Environment>(other)) {
        return;
    }
    Pause();
    TargetReached(other);
    PlayExplosionSound();
    DestroyFireball(owner.Get());
}

void Fireball::PlayExplosionSound() {
    // The sound gets its own object because the projectile is destroyed right after and would take
    // its source with it.
    engine::SceneObject* sfx = engine::SceneObject::Create(GetSceneObject()->Name() + "_SFX");
    sfx->GetTransform()->SetPosition(GetTransform()->Position());
    auto* source = sfx->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(_sfxExplode);
    const float pitch = ShotPitch();
    source->SetPitch(pitch);
    source->SetLoop(false);
    source->Play();
    const float length = _sfxExplode ? _sfxExplode->Length() : 0.0f;
    // A lower pitch plays longer: a 1.7 s clip at pitch 0.85 needs 1.7 / 0.85 = 2 s before the
    // object may go.
    engine::Destroy(sfx, length / pitch);
}

void Fireball::TargetReached(location::IInteractable* other) {
    if (_hasHitTarget) return;
    // Set before the effects, so a target that calls back into this method from OnEnterCollision
    // causes no second hit.
    _hasHitTarget = true;
    if (!other) return;
    if (engine::Collider* locked = _lockedTarget.Get()) {
        engine::SceneObject* lockedObject = locked->GetSceneObject();
        // The locked object is affected on arrival or when it is what was struck; striking the
        // environment instead spares it.
        if (other == owner.Get() || other->GetSceneObject() == lockedObject) {
            if (auto* prop = lockedObject->GetComponent<BreakableFXController>()) {
                prop->BuildUpToExplosion(GetTransform()->Position(), kBurstDuration, kBurstForce, kBurstRadius, 1.0f);
            } else if (auto* interactable = lockedObject->GetComponent<location::IInteractable>()) {
                interactable->OnEnterCollision(this);
            }
        }
    }
    SpendableAbility::TargetReached(other);
}

void Fireball::DestroyFireball(location::IInteractable* owner) {
    KillInteractable(owner);
    engine::Destroy(GetSceneObject());
}

}  // namespace chapters
