/*
 * Gives the spendable location its own environment after the base set-up. When the spendable is
 * ready to collect, it hands it the inventory button's viewport position as its target; without a
 * TumbraSpendableObject or an inventory panel that step is skipped.
 */
#include "chapters/game/states/TumbraSpendableLocationState.h"

#include "chapters/game/TumbraSpendableEnvironment.h"
#include "chapters/game/TumbraSpendableObject.h"
#include "meta/ui/InventoryPanelUI.h"

namespace chapters {

void TumbraSpendableLocationState::SetupState() {
    session::GameSpendableLocationState::SetupState();
    SetupEnvironment<TumbraSpendableEnvironment>();
}

void TumbraSpendableLocationState::DoReadyToCollectSpendable() {
    session::GameSpendableLocationState::DoReadyToCollectSpendable();
    auto* spendable = dynamic_cast<TumbraSpendableObject*>(_spendableObject.Get());
    meta::InventoryPanelUI* inventory = _inventoryPanel();
    if (spendable && inventory) spendable->Init(inventory->GetInventoryButtonViewportPosition());
}

}  // namespace chapters
