/*
 * Turns one use of the fireball or iceball ability into one projectile in flight. Each Execute
 * records the owner, asks its factory for an instance and passes it to Launch, which subscribes
 * the matching killed handler and starts the shot. When the projectile raises OnKilled, the
 * handler unsubscribes itself and passes the other party to ReportMonsterHit.
 */
#include "chapters/core/abilities/FireballSpendableAbility.h"

#include "chapters/core/abilities/AbilityHits.h"
#include "chapters/core/abilities/Fireball.h"
#include "chapters/core/abilities/Iceball.h"
#include "chapters/core/abilities/IceballSpendableAbility.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace chapters {

namespace {
// Launches a new projectile for the ability and subscribes the ability's report to its end.
template <class Ability, class Projectile>
void Launch(Ability* ability, Projectile* projectile, void (Ability::*killed)(location::IInteractable*, location::IInteractable*),
            location::IInteractable* owner, engine::Vector3 spawnPos, engine::Vector3 targetPos) {
    // Covers both a missing factory and a factory that returned nothing, as both arrive here as
    // null.
    if (!projectile) {
        engine::Debug::LogError(ability->TypeName() + ": the factory made no projectile");
        return;
    }
    // Has to be set before Execute, which may try for a lock at once and picks its search method
    // by this field.
    projectile->TargetFinder = ability->TargetFinder;
    projectile->OnKilled += engine::Bind(ability, killed);
    projectile->Execute(owner, spawnPos, targetPos);
}
}  // namespace

void FireballSpendableAbility::Execute(location::IInteractable* owner, engine::Vector3 spawnPos, engine::Vector3 targetPos) {
    this->owner = owner;
    Fireball* fireball = fireballFactory ? fireballFactory->GetNewInstance(GetTransform()) : nullptr;
    Launch(this, fireball, &FireballSpendableAbility::FireballKilled, owner, spawnPos, targetPos);
}

std::string FireballSpendableAbility::SpendableId() const {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Offensive::Fireball);
}

void FireballSpendableAbility::FireballKilled(location::IInteractable* projectile, location::IInteractable* other) {
    if (!projectile) return;
    // The effect is created under the ability, then moved to where the projectile ended.
    if (engine::SceneObject* fx = fireballDeathFxFactory ? fireballDeathFxFactory->GetNewInstance(GetTransform()) : nullptr)
        fx->GetTransform()->SetPosition(projectile->GetTransform()->Position());
    // Takes off the same binding that Launch added, so a later OnKilled from this projectile is
    // not reported again.
    if (auto* fireball = dynamic_cast<Fireball*>(projectile))
        fireball->OnKilled -= engine::Bind(this, &FireballSpendableAbility::FireballKilled);
    ReportMonsterHit(this, other);
}

void IceballSpendableAbility::Execute(location::IInteractable* owner, engine::Vector3 spawnPos, engine::Vector3 targetPos) {
    this->owner = owner;
    Iceball* iceball = iceballFactory ? iceballFactory->GetNewInstance(GetTransform()) : nullptr;
    Launch(this, iceball, &IceballSpendableAbility::IceballKilled, owner, spawnPos, targetPos);
}

std::string IceballSpendableAbility::SpendableId() const {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Offensive::Iceball);
}

// No effect is spawned here: the iceball's burst comes from its own DestroyFireball override.
void IceballSpendableAbility::IceballKilled(location::IInteractable* projectile, location::IInteractable* other) {
    if (!projectile) return;
    if (auto* iceball = dynamic_cast<Iceball*>(projectile))
        iceball->OnKilled -= engine::Bind(this, &IceballSpendableAbility::IceballKilled);
    ReportMonsterHit(this, other);
}

}  // namespace chapters
