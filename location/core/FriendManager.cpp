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
    SpawnScorePopup(popupMessageFactory.Get(), GetTransform(), killPosition,
                    "-" + std::to_string(killPoints()));
}

}  // namespace location
