#pragma once
#include "engine/ui/Button.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/json/OrderedMap.h"
#include "meta/ui/MarketplacePackItemUI.h"
#include "meta/ui/MarketplaceSingleItemUI.h"
#include "meta/ui/MarketplaceSpecialItemUI.h"

namespace engine {
class Button;
class SceneObject;
class Transform;
}  // namespace engine

namespace meta {

// The game's market. It only displays and collects choices: the main page lists the special
// offers and packs; a card opens its details page (confirm or cancel); the singles page holds a
// cart of single spendables. Every choice goes out through the callback fields.
class MarketplaceUI : public core::TweenFadeUI {
public:
    enum class Page { Main, Special, Pack, Singles };
    using Cart = engine::OrderedMap<std::string, int>;

    static MarketplaceUI* Create(engine::Transform* parent);

    engine::Delegate<void()> OnCoinsButtonPressed;

    // Callback fields (assign to replace).
    engine::Delegate<void(const std::string&)> OnSpecialItemClicked;
    engine::Delegate<void(const std::string&)> OnPackItemClicked;
    engine::Delegate<void()> OnShowSingleMarket;
    engine::Delegate<void()> OnCancelMain;
    engine::Delegate<void()> OnCancelPack;
    engine::Delegate<void()> OnCancelSingles;
    engine::Delegate<void()> OnCancelSpecial;
    engine::Delegate<void(const std::string&)> OnPurchaseSpecialItemConfirmed;
    engine::Delegate<void(const std::string&)> OnPurchasePackItemConfirmed;
    // spendable id -> count
    engine::Delegate<void(const Cart&)> OnPurchaseSingleItemsItemConfirmed;

    void Setup() override;
    void Cleanup() override;
    // Shows the panel at once on its main page, with its spinner.
    void Show() override;
    // Hidden at once; the cards are cleared.
    void Hide() override;
    void HideSpinner();
    bool IsSpinnerVisible() const;

    void AddDataSpecialItem(const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters);
    void AddDataPackItem(const MarketplacePackItemUI::MarketplacePackItemParameters& parameters);
    void AddDataSingleItem(const MarketplaceSingleItemUI::MarketplaceSingleItemParameters& parameters);
    // Clears the singles list.
    void CleanupDataSingleMarket();

    // The player's steps (the buttons call these).
    void DoSelectSpecial(const std::string& id);
    void DoSelectPack(const std::string& id);
    void DoShowSingles();
    void DoConfirm();  // on a details or the singles page
    void DoCancel();   // the current page's cancel

    Page CurrentPage() const { return _page; }
    const std::string& SelectedId() const { return _selectedId; }
    // The singles with a quantity above 0: spendable id -> quantity, in list order.
    Cart SinglesCart() const;

    std::vector<MarketplaceSpecialItemUI*> SpecialItems() const;
    std::vector<MarketplacePackItemUI*> PackItems() const;
    std::vector<MarketplaceSingleItemUI*> SingleItems() const;
    engine::Button* CoinsButton() const { return _coinsButton.Get(); }
    // The player's coins as the market shows them on its coins button.
    int CoinCount() const { return _coinCount; }
    void SetCoinCount(int coins);

private:
    void ClearCards();
    void SetPage(Page page);
    void DoCoins();

    Page _page = Page::Main;
    std::string _selectedId;
    std::vector<engine::Ref<MarketplaceSpecialItemUI>> _specials;
    std::vector<engine::Ref<MarketplacePackItemUI>> _packs;
    std::vector<engine::Ref<MarketplaceSingleItemUI>> _singles;
    engine::Ref<engine::SceneObject> _spinner;
    engine::Ref<engine::Transform> _cardsRoot;
    engine::Ref<engine::Transform> _singlesRoot;
    engine::Ref<engine::Button> _coinsButton;
    int _coinCount = 0;
    engine::Ref<engine::Button> _confirmButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _singlesButton;
};

}  // namespace meta
