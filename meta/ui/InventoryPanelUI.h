#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace session {
class DataSpendable;
}

namespace meta {

// The player's spendables, one button per spendable in titled groups, with the coin count.
class InventoryPanelUI : public core::TweenFadeUI {
public:
    struct SpendableGroup {
        std::string Title;
        std::vector<std::shared_ptr<session::DataSpendable>> Spendables;
    };

    // Seconds an icon flies to its target after a purchase.
    static constexpr float FlyDuration = 0.6f;

    static InventoryPanelUI* Create(engine::Transform* parent);

    engine::Delegate<void()> OnCoinsButtonClicked;
    engine::Delegate<void()> OnBackButtonClicked;
    engine::Delegate<void(const std::string&)> OnSpendableButtonClicked;

    void Setup() override;
    void Cleanup() override;
    // Keeps the groups and builds their buttons (amount 0).
    void Init(std::vector<SpendableGroup> groups);
    // Rebuilds the buttons from the groups last given; shown amounts are kept by id.
    void RefreshInventory();
    void SetCoinCount(int coins);
    int CoinCount() const { return _coins; }

    // The amount shown on that spendable's button; 0 with the warning "Couldn't find spendable
    // with the id: <id>" when no button has that id.
    int GetSpendableAmount(const std::string& id) const;
    void SetSpendableAmount(const std::string& id, int amount);

    engine::Vector2 GetInventoryButtonViewportPosition() const { return engine::Vector2::Zero(); }
    // Flies one icon per sprite to `viewportPosition` (a fraction of the canvas reference size);
    // each icon goes away when it arrives.
    void OnSpendablesPurchaseComplete(engine::Vector2 viewportPosition,
                                      const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
    int FlyingIconCount() const;

    std::vector<std::string> ButtonIds() const;
    engine::Button* GetSpendableButton(const std::string& id) const;
    std::vector<std::string> GroupTitles() const;
    engine::Button* CoinsButton() const { return _coinsButton.Get(); }
    engine::Button* BackButton() const { return _backButton.Get(); }

private:
    struct Entry {
        std::string id;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> amountText;
        int amount = 0;
    };
    void Build();
    void ClearButtons();
    const Entry* FindEntry(const std::string& id) const;
    void DoCoins();
    void DoBack();

    std::vector<SpendableGroup> _groups;
    std::vector<Entry> _entries;
    std::vector<engine::Ref<engine::Text>> _groupTitles;
    std::vector<engine::Ref<engine::Image>> _flying;
    engine::Ref<engine::Transform> _buttonsRoot;
    engine::Ref<engine::Button> _coinsButton;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Text> _coinsText;
    int _coins = 0;
};

}  // namespace meta
