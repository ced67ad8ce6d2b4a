#include "location/core/EnemyManager.h"

#include <string>

#include "location/core/PopupMessageFactory.h"
#include "location/core/ScorePopup.h"

namespace location {

void EnemyManager::EnemyKilled(IInteractable* interactable, IInteractable* other) {
    InteractableKilled(interactable, other);
}

void EnemyManager::SpawnEnemyKilledTextPopup(const engine::Vector3& killPosition) {
    SpawnScorePopup(popupMessageFactory.Get(), GetTransform(), killPosition,
                    "+" + std::to_string(killPoints()));
}

}  // namespace location
