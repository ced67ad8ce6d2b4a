/*
 * Declares a spendable whose swing opens a collider for a fixed time and ends in a hit or a miss.
 * Execute and OnEnterCollision are the two inputs, and the hit state is passed on to the offensive
 * effect controller found on the same object.
 */
#pragma once
#include <memory>

#include "chapters/core/abilities/ShieldOffensiveFXController.h"
#include "engine/core/Routine.h"
#include "location/core/SpendableAbility.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
}  // namespace engine

namespace chapters {

class ShieldProjectile;

// The heroine's shield bash: a glowing swing that opens its hit collider for a moment and sends
// a ring of force forward.
class Shield : public location::SpendableAbility {
public:
    // Seconds the hit collider stays open after Execute, and so also the delay before a miss is
    // shown.
    static constexpr float SHIELD_DURATION = 0.75f;
    static constexpr const char* ANIM_TRIGGER = "Act";

    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _sfxRaise;
    std::shared_ptr<engine::AudioClip> _sfxHit;
    engine::Ref<ShieldProjectile> shieldProjectile;

    using SpendableAbility::Execute;
    void Execute(location::IInteractable* owner) override;
    void OnEnterCollision(location::IInteractable* other) override;
    std::string SpendableId() const override;

    void ShowShield();
    void SetShieldHit() { SetHitState(ShieldHitState::Hit); }
    void SetShieldMiss() { SetHitState(ShieldHitState::Miss); }
    // Describes the latest swing. False is final only after the collider has closed, since a hit
    // can still arrive until then.
    bool HitSuccessful() const { return hitSuccessful; }
    engine::Collider* ShieldCollider() const { return shieldCollider.Get(); }

protected:
    void WhenCreated() override;

private:
    engine::Ref<engine::Collider> shieldCollider;
    engine::Ref<ShieldOffensiveFXController> shieldFXController;
    // The pending close of the collider, kept so that a new swing can cancel it.
    engine::RoutineHandle CR_DisableCollider;
    bool hitSuccessful = false;

    void DisableCollider(float delay);
    engine::Routine DisableColliderAfter(float delay);
    void SetHitState(ShieldHitState state);
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
};

}  // namespace chapters
