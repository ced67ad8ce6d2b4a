#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenMoveUI.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "meta/ui/InventoryGroup.h"
#include "meta/ui/InventorySpendableButtonUI.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine
namespace session {
class DataSpendable;
}

namespace meta {

// The player's spendables of the current game in titled groups, one button per spendable with
// the count held, and the coins. Besides showing counts it is where the session reads a
// spendable's current count back and writes it (`GetSpendableAmount`, `SetSpendableAmount`)
// until the next player-data update replaces it; it also flies bought icons into itself.
class InventoryPanelUI : public core::TweenMoveUI {
public:
    struct SpendableGroup {
        std::string Title;
        std::vector<std::shared_ptr<session::DataSpendable>> Spendables;
    };

    engine::Ref<InventorySpendableButtonUI> spendableButtonTemplate;
    engine::Ref<engine::Button> _buttonClose;
    engine::Ref<engine::Button> _buttonInventoryCoins;
    engine::Ref<engine::Text> _inventoryCoinCountText;
    engine::Ref<InventoryGroup> _inventoryGroupTemplate;
    engine::Ref<engine::VerticalLayoutGroup> _inventoryGroupsContainer;
    // Its reference resolution turns viewport fractions into canvas units.
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    // One child image per icon that can fly at once.
    engine::Ref<engine::RectTransform> _flyingSpendablesIconParent;
    float _flyToCollectTime = 0.5f;
    bool _displayItemNames = false;
    bool _showUncollectedAsLocked = false;

    engine::Delegate<void(const std::string&)> OnSpendableButtonClicked;
    engine::Delegate<void()> OnCoinsButtonClicked;
    engine::Delegate<void()> OnBackButtonClicked;
    engine::Delegate<void()> OnSpendablesAddAnimationFinished;

    static InventoryPanelUI* Create(engine::Transform* parent);

    void Setup() override;
    void Cleanup() override;
    void Show() override;
    // The immediate hide; a hide that ends a showing reports the time spent.
    void Hide() override;
    void SetInteractable(bool value) override;
    void DoClickHardwareBackButton() override;

    // Builds one group per titled entry (an empty title is skipped) with one button per
    // spendable the player has unlocked (or a locked one, when set so).
    void Init(std::vector<SpendableGroup> groups);
    // Builds again from the groups last given, with the player's counts of now.
    void RefreshInventory();
    void SetCoinCount(int coins);

    // The count shown for that spendable; 0 with the warning "Couldn't find spendable with the
    // id: <id>" when no button has that id. Ids match ignoring case; the first button wins.
    int GetSpendableAmount(const std::string& id) const;
    void SetSpendableAmount(const std::string& id, int amount);
    IInventorySpendableButtonUI* GetSpendableButton(const std::string& id) const;

    // Where flying icons aim, in fractions of the reference resolution. The panel holds no
    // inventory button of its own: the session aims at the nav bar's when it has one.
    engine::Vector2 GetInventoryButtonViewportPosition() const { return engine::Vector2::Zero(); }
    // Flies one icon per sprite to `target` (fractions of the reference resolution), then
    // raises `OnSpendablesAddAnimationFinished`.
    void OnSpendablesPurchaseComplete(engine::Vector2 target, const std::vector<std::shared_ptr<engine::Sprite>>& sprites);

    const std::vector<engine::Ref<InventorySpendableButtonUI>>& SpendablesButtons() const { return _spendablesButtons; }

protected:
    virtual void DoButtonCloseClick();
    virtual void DoButtonCoinsClick();
    virtual void DoButtonSpendableClick(IInventorySpendableButtonUI* button);
    virtual void DoFlyingSpendablesFinished();

private:
    void CleanupButtons();
    void Build();
    void SendTimeSpent() const;

    std::vector<SpendableGroup> _lastSpendablesGroups;
    std::vector<engine::Ref<InventorySpendableButtonUI>> _spendablesButtons;
    engine::compat::DateTime _startedInventoryTime;
};

}  // namespace meta
