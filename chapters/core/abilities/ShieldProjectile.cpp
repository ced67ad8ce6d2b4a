/*
 * Flies a ring forward until its time runs out or it meets a demon child. ShootForward detaches
 * it, sets the deadline and enables the component, EachFrame moves it, and KillRing ends the
 * flight by either way. A hit also leaves a splash behind.
 */
#include "chapters/core/abilities/ShieldProjectile.h"

#include "chapters/core/DemonChild.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace chapters {

void ShieldProjectile::ShootForward(location::IInteractable* owner) {
    this->owner = owner;
    // At 6 units per second, 0.5 s carries the ring 3 units, which is FlightDistance.
    killTime = engine::Engine::Current().GameTime() + lifespan;
    GetTransform()->SetParent(nullptr, true);
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (emitter_Ring) {
        emitter_Ring->SetEmissionEnabled(true);
        emitter_Ring->Play();
    }
    SetEnabled(true);
}

void ShieldProjectile::EachFrame() {
    if (engine::Engine::Current().GameTime() > killTime) KillRing();
    GetTransform()->Translate(engine::Vector3::Forward() * (FlightSpeed * engine::Engine::Current().DeltaTime()));
}

void ShieldProjectile::KillRing() {
    SetEnabled(false);
    if (emitter_Ring) {
        // Set before the stop, so that the emitter is destroyed once the particles already in the
        // air have ended.
        emitter_Ring->SetStopAction(engine::ParticleSystemStopAction::Destroy);
        emitter_Ring->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    }
}

void ShieldProjectile::OnEnterCollision(location::IInteractable* other) {
    // The ring passes through anything else and flies on.
    if (!location::IsExactly<DemonChild>(other)) return;
    KillRing();
    ShowHitSplash();
}

void ShieldProjectile::ShowHitSplash() {
    if (!emitter_Splash) return;
    // Detached so that the splash stays at the place of the hit instead of moving with the
    // projectile.
    emitter_Splash->GetTransform()->SetParent(nullptr, true);
    emitter_Splash->SetStopAction(engine::ParticleSystemStopAction::Destroy);
    emitter_Splash->Play();
}

std::string ShieldProjectile::SpendableId() const { return ShieldSpendableId(); }

}  // namespace chapters
