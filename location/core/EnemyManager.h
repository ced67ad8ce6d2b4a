#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "location/core/SpawningInteractableManager.h"

namespace location {

class PopupMessageFactory;

// The hostile spawner: a kill relays like any other; the chapters show the "+5" popup themselves
// when the kill counts for the player.
class EnemyManager : public SpawningInteractableManager {
public:
    engine::Ref<PopupMessageFactory> popupMessageFactory;

    virtual int killPoints() const { return 5; }
    virtual void EnemyKilled(IInteractable* interactable, IInteractable* other);
    // "+" and the kill points, 0.75 above the kill, under this manager.
    virtual void SpawnEnemyKilledTextPopup(const engine::Vector3& killPosition);
};

}  // namespace location
