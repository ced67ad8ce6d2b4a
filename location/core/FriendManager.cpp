/*
 * Turns a friend's death into a score popup at its position and then passes the kill on. Without
 * an interactable or a transform the popup is skipped, but the kill is still relayed.
 */
#include "location/core/FriendManager.h"

#include <string>

#include "engine/core/Transform.h"
#include "location/core/IInteractable.h"
#include "location/core/PopupMessageFactory.h"
#include "location/core/ScorePopup.h"

namespace location {

void FriendManager::FriendKilled(IInteractable* interactable, IInteractable* other) {
    if (engine::Transform* t = interactable ? interactable->GetTransform() : nullptr)
        SpawnFriendKilledTextPopup(t->Position());
    InteractableKilled(interactable, other);
}

void FriendManager::SpawnFriendKilledTextPopup(const engine::Vector3& killPosition) {
    // Appended, not "-" + a temporary: that makes GCC 12 warn falsely (-Wstringop-overflow).
    std::string text = "-";
    // With the base `killPoints` of 1 the text is "-1"; an override returning 5 gives "-5".
    text += std::to_string(killPoints());
    SpawnScorePopup(popupMessageFactory.Get(), GetTransform(), killPosition, text);
}

}  // namespace location
