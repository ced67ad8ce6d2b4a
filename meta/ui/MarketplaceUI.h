#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/OrderedMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/ui/IMarketplaceUI.h"
#include "meta/ui/MarketplacePackInfoPanelUI.h"
#include "meta/ui/MarketplacePackItemUI.h"
#include "meta/ui/MarketplacePackSingleItemUI.h"
#include "meta/ui/MarketplaceSingleItemUI.h"
#include "meta/ui/MarketplaceSinglePanelUI.h"
#include "meta/ui/MarketplaceDealInfoPanelUI.h"
#include "meta/ui/MarketplaceDealItemUI.h"

namespace meta {

// The game's shop: the special offers and the packs (with the singles entry card last), each
// opening its detail panel over the lists. It shows and reports; the owner fills it, prices and
// buys.
class MarketplaceUI : public core::TweenFadeUI, public virtual IMarketplaceUI {
public:
    enum class CurrentMarketPanel { Main = 0, Special = 1, Pack = 2, Single = 3 };
    // Spendable id to count, in the order the cart gave them.
    using Cart = engine::OrderedMap<std::string, int>;

    static MarketplaceUI* Create(engine::Transform* parent);

    engine::Ref<core::LoadingSpinnerUI> _spinner;
    engine::Ref<MarketplaceSpecialItemUI> _templateSpecialItem;
    engine::Ref<MarketplacePackItemUI> _templatePackItem;
    engine::Ref<engine::Transform> _rtContentSpecial;
    engine::Ref<engine::Transform> _rtContentMarket;
    engine::Ref<MarketplaceSpecialInfoPanelUI> _specialsDetailsPanel;
    engine::Ref<MarketplacePackInfoPanelUI> _packDetailsPanel;
    engine::Ref<MarketplaceSinglePanelUI> _singleItemsPanel;
    engine::Ref<engine::CanvasGroup> _mainMarketPanelGroup;
    engine::Ref<MarketplacePackSingleItemUI> _singleMarketSelectionPanel;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _coinsButton;

    // Added to by the scene controller; every other event is assigned by the owner.
    engine::Delegate<void()> OnCoinsButtonPressed;
    engine::Delegate<void(const std::string&)> OnSpecialItemClicked;
    engine::Delegate<void(const std::string&)> OnPackItemClicked;
    engine::Delegate<void()> OnShowSingleMarket;
    engine::Delegate<void()> OnCancelMain;
    engine::Delegate<void()> OnCancelSpecial;
    engine::Delegate<void()> OnCancelPack;
    engine::Delegate<void()> OnCancelSingles;
    engine::Delegate<void(const std::string&)> OnPurchaseSpecialItemConfirmed;
    engine::Delegate<void(const std::string&)> OnPurchasePackItemConfirmed;
    engine::Delegate<void(const Cart&)> OnPurchaseSingleItemsItemConfirmed;

    void Setup() override;
    void Cleanup() override;
    // Shown at once with the spinner, on emptied lists: cards added while the market was closed
    // (a late answer) never double the next opening's offers.
    void Show() override;
    // Hidden at once, back on the lists with every detail panel closed; the cards go (the
    // singles entry card stays).
    void Hide() override;
    void DoClickHardwareBackButton() override;

    void AddDataSpecialItem(const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters);
    void AddDataPackItem(const MarketplacePackItemUI::MarketplacePackItemParameters& parameters);
    void AddDataSingleItem(const MarketplaceSingleItemUI::MarketplaceSingleItemParameters& parameters);
    void CleanupDataSingleMarket();
    void SetCoinCount(int count);
    void ShowSpinner();
    void HideSpinner();

    void DoSpecialItemButtonClicked(
        const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) override;
    void DoSpecialItemPurchaseButtonClicked(
        const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) override;
    void DoPackItemButtonClicked(
        const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) override;
    void DoPackItemPurchaseButtonClicked(
        const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) override;
    void DoSingleItemsPurchaseButtonClicked(const SingleItemsCart& cart) override;
    virtual void DoBackButtonClicked();

    // The spendables a singles cart buys: each row counted at least once adds every key of its
    // spendable table with the row's count; one id on two rows adds both counts (with a warning).
    static Cart SpendablesOfCart(const SingleItemsCart& cart);

    CurrentMarketPanel CurrentPanel() const { return _currentPanel; }
    core::BaseUI* ActiveSubPanel() const { return _activeSubPanel.Get(); }
    std::vector<MarketplaceSpecialItemUI*> SpecialItems() const;
    std::vector<MarketplacePackItemUI*> PackItems() const;

private:
    void DoSingleItemsPackOpenButtonSelected();
    void DoClickCoinsButton();
    void OpenSubPanel(core::BaseUI* panel);
    void SendPanelClosedEvent();
    void CleanupContentPanels();
    void SetMainAlpha(float alpha);

    engine::Ref<core::BaseUI> _activeSubPanel;
    CurrentMarketPanel _currentPanel = CurrentMarketPanel::Main;
};

}  // namespace meta
