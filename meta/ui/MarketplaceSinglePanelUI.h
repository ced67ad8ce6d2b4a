#pragma once
#include <vector>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ui/IMarketplaceUI.h"
#include "meta/ui/MarketplaceSingleItemUI.h"

namespace meta {

// The singles cart over the market's lists: one row per single spendable, the total in coins and
// the unlock button, enabled while the total is above 0.
class MarketplaceSinglePanelUI : public core::BaseUI {
public:
    using Cart = IMarketplaceUI::SingleItemsCart;

    static MarketplaceSinglePanelUI* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textTotal;
    engine::Ref<engine::Transform> _rowsContainer;
    engine::Ref<MarketplaceSingleItemUI> _rowTemplate;
    engine::Ref<engine::Button> _buttonUnlock;

    engine::Delegate<void(const Cart&)> OnUnlockSingleItemsButtonPressed;

    void Setup() override;
    void Cleanup() override;
    // Starts at "0 coins" with the unlock button off and every row shown.
    void Show() override;
    // Every row is hidden, which returns its count to 0.
    void Hide() override;
    void SetMarketData(IMarketplaceUI* market);

    void AddDataSingleItem(const MarketplaceSingleItemUI::MarketplaceSingleItemParameters& parameters);
    // The row's count in the cart, then the total.
    void SetCartItemCount(const MarketplaceSingleItemUI& row, int count);
    void CleanupSingleItems();

    virtual void ButtonUnlockSetup() {}
    virtual void ButtonUnlockCleanup() {}

    const Cart& GetCart() const { return _cart; }
    std::vector<MarketplaceSingleItemUI*> Rows() const;
    engine::Button* UnlockButton() const { return _buttonUnlock.Get(); }
    engine::Text* TotalText() const { return _textTotal.Get(); }

private:
    void UpdateTotalCost();
    void DoUnlockButtonClicked();

    std::vector<engine::Ref<MarketplaceSingleItemUI>> _rows;
    IMarketplaceUI* _market = nullptr;
    Cart _cart;
};

}  // namespace meta
