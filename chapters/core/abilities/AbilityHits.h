#pragma once
#include "location/core/SpendableAbility.h"

namespace location {
class IInteractable;
}

namespace chapters {

// The kill rule the area weapons share: a missing target or a friend is left alone; anyone else
// is killed by the ability, and a monster among them is reported as the ability's hit.
void KillAndReportMonster(location::SpendableAbility* ability, location::IInteractable* other);

// Reports `other` as the ability's hit when it is a monster (itself, or the owner of its part).
void ReportMonsterHit(location::SpendableAbility* ability, location::IInteractable* other);

}  // namespace chapters
