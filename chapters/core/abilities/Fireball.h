#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "location/core/SpendableAbility.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace chapters {

// A projectile that flies straight to a point, or homes on a target locked at launch, and ends in
// an explosion: it bursts breakable props, hands itself to the demon it touches, and is destroyed.
class Fireball : public location::SpendableAbility {
public:
    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _sfxShoot;
    std::shared_ptr<engine::AudioClip> _sfxExplode;

    virtual float COLLISION_DISTANCE() const { return 0.2f; }
    virtual float MOVE_SPEED() const { return 14.0f; }
    virtual void DestroyFireball(location::IInteractable* owner);

    using SpendableAbility::Execute;
    void Execute(location::IInteractable* owner, engine::Vector3 spawnPos, engine::Vector3 targetPos) override;
    std::string SpendableId() const override;

    void Pause() override { _isMoving = false; }
    void Resume() override { _isMoving = true; }
    void StopMove() { Pause(); }
    void StartMove() { Resume(); }
    void OnEnterCollision(location::IInteractable* other) override;
    void TargetReached(location::IInteractable* other) override;

    void SetTarget(engine::Vector3 position, engine::Vector3 offset);
    void Clear();
    void AttemptLock(float radius);

    bool IsMoving() const { return _isMoving; }
    engine::Collider* LockedTarget() const { return _lockedTarget.Get(); }

protected:
    void EachFixedStep() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vector3 _targetPosition;
    engine::Vector3 _offsetPosition;
    bool _isMoving = false;
    bool _hasHitTarget = false;
    engine::Ref<engine::Collider> _lockedTarget;

    void PlayExplosionSound();
};

}  // namespace chapters
