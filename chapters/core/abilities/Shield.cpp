/*
 * Runs one shield swing at a time: Execute starts the visuals, launches a copy of the ring and
 * opens the hit collider, and a delayed routine closes it again. Collisions in between mark the
 * swing as successful through hitSuccessful. When the routine ends it reads that flag and shows
 * the miss state if nothing was hit.
 */
#include "chapters/core/abilities/Shield.h"

#include "chapters/core/DemonChild.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/ShieldProjectile.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/services/Random.h"

namespace chapters {

void Shield::WhenCreated() {
    location::SpendableAbility::WhenCreated();
    animator = GetComponentInParent<engine::Animator>();
    shieldCollider = GetComponent<engine::Collider>();
    shieldFXController = GetComponent<ShieldOffensiveFXController>();
    // Closed from the start, so nothing can be hit before the first Execute.
    if (shieldCollider) shieldCollider->SetEnabled(false);
}

void Shield::Execute(location::IInteractable* owner) {
    // Reset first, or a hit from the previous swing would hide a miss in this one.
    hitSuccessful = false;
    this->owner = owner;
    if (dynamic_cast<Player*>(owner) && animator) animator->SetTrigger(ANIM_TRIGGER);
    if (shieldFXController) shieldFXController->Execute();
    if (ShieldProjectile* ring = shieldProjectile.Get()) {
        engine::Transform* t = ring->GetTransform();
        // The referenced ring serves as a template: a copy is placed at its position under the
        // same parent and shot forward, and the original stays for the next swing.
        engine::SceneObject* copy = engine::Instantiate(*ring->GetSceneObject(), t->Position(), t->Rotation(), t->Parent());
        if (auto* shot = copy ? copy->GetComponent<ShieldProjectile>() : nullptr) shot->ShootForward(owner);
    }
    if (shieldCollider) shieldCollider->SetEnabled(true);
    DisableCollider(SHIELD_DURATION);
    PlaySFX(_sfxRaise, 1.0f);
}

void Shield::DisableCollider(float delay) {
    // Restarts the countdown, so a second swing 0.5 s after the first keeps the collider open
    // until 1.25 s instead of losing it at 0.75 s.
    if (CR_DisableCollider) StopRoutine(CR_DisableCollider);
    CR_DisableCollider = StartRoutine(DisableColliderAfter(delay));
}

engine::Routine Shield::DisableColliderAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (shieldCollider) shieldCollider->SetEnabled(false);
    if (!hitSuccessful) SetShieldMiss();
}

void Shield::OnEnterCollision(location::IInteractable* other) {
    // Only the exact type counts; a class derived from DemonChild is ignored as well.
    if (!location::IsExactly<DemonChild>(other)) return;
    SetShieldHit();
    hitSuccessful = true;
    PlaySFX(_sfxHit, engine::Engine::Current().GetRandom().Range(0.85f, 1.1f));
}

void Shield::ShowShield() {
    if (shieldFXController) shieldFXController->Show(1.0f);
}

void Shield::SetHitState(ShieldHitState state) {
    if (shieldFXController) shieldFXController->SetShieldHitState(state);
}

void Shield::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    if (!_audioSource) return;
    _audioSource->SetPitch(pitch);
    _audioSource->PlayOneShot(clip);
}

std::string Shield::SpendableId() const { return ShieldSpendableId(); }

}  // namespace chapters
