#include "location/core/EnemyManager.h"

#include <string>

#include "location/core/PopupMessageFactory.h"
#include "location/core/ScorePopup.h"

namespace location {

void EnemyManager::EnemyKilled(IInteractable* interactable, IInteractable* other) {
    InteractableKilled(interactable, other);
}

void EnemyManager::SpawnEnemyKilledTextPopup(const engine::Vector3& killPosition) {
    // Appended, not "+" + a temporary: that makes GCC 12 warn falsely (-Wstringop-overflow).
    std::string text = "+";
    text += std::to_string(killPoints());
    SpawnScorePopup(popupMessageFactory.Get(), GetTransform(), killPosition, text);
}

}  // namespace location
