/*
 * Kills targets for the abilities and reports hits on monsters through the ability's delegate.
 */
#include "chapters/core/abilities/AbilityHits.h"

#include "location/core/Character.h"

namespace chapters {

void ReportMonsterHit(location::SpendableAbility* ability, location::IInteractable* other) {
    // The listener receives the object that was hit, which may be a part and not the monster
    // itself.
    if (location::SpendableAbility::GetMonster(other) && ability->OnSpendableHit) ability->OnSpendableHit(ability, other);
}

void KillAndReportMonster(location::SpendableAbility* ability, location::IInteractable* other) {
    if (!other || dynamic_cast<location::Friend*>(other)) return;
    // The kill comes first, so listeners are told after KillInteractable has returned.
    other->KillInteractable(ability);
    ReportMonsterHit(ability, other);
}

}  // namespace chapters
