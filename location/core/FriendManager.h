#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "location/core/SpawningInteractableManager.h"

namespace location {

class PopupMessageFactory;

// The friendly spawner: a friend's death shows "-1" where it fell, then relays.
class FriendManager : public SpawningInteractableManager {
public:
    engine::Ref<PopupMessageFactory> popupMessageFactory;

    virtual int killPoints() const { return 1; }
    virtual void SpawnFriendKilledTextPopup(const engine::Vector3& killPosition);
    void FriendKilled(IInteractable* interactable, IInteractable* other);
};

}  // namespace location
