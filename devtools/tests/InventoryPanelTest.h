#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/ui/InventoryPanelUI.h"
#include "session/data/GameDataManager.h"

namespace devtools {

// Shows the inventory panel with test groups and forwards the scene's buttons to it: counts,
// coins, interactivity, the slides and the fly-in of bought spendables.
class InventoryPanelTest : public engine::Component {
public:
    static constexpr const char* SceneName = "InventoryPanelTest";
    static void Register();

    // Set in the test scene.
    engine::Ref<meta::InventoryPanelUI> InventoryPanelTemplate;
    std::vector<session::GameDataManager::InventorySpendablesGroups> Spendables;

    engine::Ref<meta::InventoryPanelUI> _inventoryPanel;

    void SetSpendableAmount(const std::string& id, int amount);
    void SetKeyCount(int amount);
    void SetInteractable(bool value);
    void TweenShow();
    void TweenHide();
    void PunchScaleInventoryButton(int repeatCount);
    void TestSpendablePurchaseAnimation();

protected:
    void WhenStarted() override;
};

}  // namespace devtools
