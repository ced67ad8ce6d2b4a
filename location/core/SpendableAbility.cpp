/*
 * Holds the default behaviour of an ability: both ways to execute it only record the owner, and
 * dealing damage does nothing unless a subclass overrides it.
 */
#include "location/core/SpendableAbility.h"

#include "location/core/IMonster.h"
#include "location/core/TargetFinder.h"

namespace location {

void SpendableAbility::Execute(IInteractable* newOwner) { owner = newOwner; }

void SpendableAbility::Execute(IInteractable* newOwner, engine::Vector3, engine::Vector3) { owner = newOwner; }

void SpendableAbility::DealDamageTo(IInteractable*) {}

IMonster* SpendableAbility::GetMonster(IInteractable* interactable) {
    if (!interactable) return nullptr;
    // The monster test comes first, so an object that is both monster and part resolves to itself.
    if (auto* monster = dynamic_cast<IMonster*>(interactable)) return monster;
    if (auto* part = dynamic_cast<IMonsterPart*>(interactable)) return part->GetOwnerMonster();
    return nullptr;
}

}  // namespace location
