#include "meta/ui/MarketplaceUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace meta {

MarketplaceUI* MarketplaceUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "MarketplaceUI", {0.08f, 0.08f, 0.12f, 0.97f});
    auto* panel = root->AddComponent<MarketplaceUI>();
    engine::Transform* t = root->GetTransform();
    panel->_cardsRoot = core::PanelLayout::Box(t, "Cards", {0, 0}, {700, 900})->GetTransform();
    panel->_singlesRoot = core::PanelLayout::Box(t, "Singles", {0, 0}, {700, 900})->GetTransform();
    panel->_singlesRoot.Get()->GetSceneObject()->SetActive(false);
    panel->_coinsButton = core::PanelLayout::AddButton(t, "ButtonCoins", "", "", {250, 620}, {200, 90});
    panel->_singlesButton = core::PanelLayout::AddButton(t, "ButtonSingles", "", "", {0, -520}, {420, 100});
    panel->_confirmButton = core::PanelLayout::AddButton(t, "ButtonConfirm", "", "", {150, -620}, {260, 100});
    panel->_cancelButton = core::PanelLayout::AddButton(t, "ButtonCancel", "", "X", {-300, 620}, {100, 90});
    engine::SceneObject* spinner = core::PanelLayout::Box(t, "Spinner", {0, 0}, {160, 160});
    core::PanelLayout::AddImage(spinner, engine::Color::White(), false);
    panel->_spinner = spinner;
    return panel;
}

void MarketplaceUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _coinsButton.Get()) b->onClick += engine::Bind(this, &MarketplaceUI::DoCoins);
    if (engine::Button* b = _singlesButton.Get()) b->onClick += engine::Bind(this, &MarketplaceUI::DoShowSingles);
    if (engine::Button* b = _confirmButton.Get()) b->onClick += engine::Bind(this, &MarketplaceUI::DoConfirm);
    if (engine::Button* b = _cancelButton.Get()) b->onClick += engine::Bind(this, &MarketplaceUI::DoCancel);
    SetPage(Page::Main);
}

void MarketplaceUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _coinsButton.Get()) b->onClick -= engine::Bind(this, &MarketplaceUI::DoCoins);
    if (engine::Button* b = _singlesButton.Get()) b->onClick -= engine::Bind(this, &MarketplaceUI::DoShowSingles);
    if (engine::Button* b = _confirmButton.Get()) b->onClick -= engine::Bind(this, &MarketplaceUI::DoConfirm);
    if (engine::Button* b = _cancelButton.Get()) b->onClick -= engine::Bind(this, &MarketplaceUI::DoCancel);
}

void MarketplaceUI::Show() {
    core::TweenFadeUI::Show();
    SetPage(Page::Main);
    if (engine::SceneObject* s = _spinner.Get()) s->SetActive(true);
}

void MarketplaceUI::Hide() {
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    ClearCards();
    SetPage(Page::Main);
}

void MarketplaceUI::HideSpinner() {
    if (engine::SceneObject* s = _spinner.Get()) s->SetActive(false);
}

bool MarketplaceUI::IsSpinnerVisible() const {
    engine::SceneObject* s = _spinner.Get();
    return s && s->ActiveSelf();
}

void MarketplaceUI::ClearCards() {
    for (auto& ref : _specials)
        if (auto* c = ref.Get()) engine::Destroy(c->GetSceneObject());
    for (auto& ref : _packs)
        if (auto* c = ref.Get()) engine::Destroy(c->GetSceneObject());
    _specials.clear();
    _packs.clear();
}

void MarketplaceUI::AddDataSpecialItem(const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) {
    auto* card = MarketplaceSpecialItemUI::Create(_cardsRoot.Get() ? _cardsRoot.Get() : GetTransform(), parameters);
    card->OnClicked += engine::Bind(this, &MarketplaceUI::DoSelectSpecial);
    _specials.emplace_back(card);
}

void MarketplaceUI::AddDataPackItem(const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) {
    auto* card = MarketplacePackItemUI::Create(_cardsRoot.Get() ? _cardsRoot.Get() : GetTransform(), parameters);
    card->OnClicked += engine::Bind(this, &MarketplaceUI::DoSelectPack);
    _packs.emplace_back(card);
}

void MarketplaceUI::AddDataSingleItem(const MarketplaceSingleItemUI::MarketplaceSingleItemParameters& parameters) {
    _singles.emplace_back(
        MarketplaceSingleItemUI::Create(_singlesRoot.Get() ? _singlesRoot.Get() : GetTransform(), parameters));
}

void MarketplaceUI::CleanupDataSingleMarket() {
    for (auto& ref : _singles)
        if (auto* c = ref.Get()) engine::Destroy(c->GetSceneObject());
    _singles.clear();
}

void MarketplaceUI::SetPage(Page page) {
    _page = page;
    if (page == Page::Main) _selectedId.clear();
    if (engine::Transform* t = _cardsRoot.Get()) t->GetSceneObject()->SetActive(page == Page::Main);
    if (engine::Transform* t = _singlesRoot.Get()) t->GetSceneObject()->SetActive(page == Page::Singles);
    if (engine::Button* b = _singlesButton.Get()) b->GetSceneObject()->SetActive(page == Page::Main);
    if (engine::Button* b = _confirmButton.Get()) b->GetSceneObject()->SetActive(page != Page::Main);
}

void MarketplaceUI::DoSelectSpecial(const std::string& id) {
    if (_page != Page::Main) return;
    SetPage(Page::Special);
    _selectedId = id;
    if (OnSpecialItemClicked) OnSpecialItemClicked(id);
}

void MarketplaceUI::DoSelectPack(const std::string& id) {
    if (_page != Page::Main) return;
    SetPage(Page::Pack);
    _selectedId = id;
    if (OnPackItemClicked) OnPackItemClicked(id);
}

void MarketplaceUI::DoShowSingles() {
    if (_page != Page::Main) return;
    for (auto& ref : _singles)
        if (auto* s = ref.Get()) s->ResetQuantity();
    SetPage(Page::Singles);
    if (OnShowSingleMarket) OnShowSingleMarket();
}

MarketplaceUI::Cart MarketplaceUI::SinglesCart() const {
    Cart cart;
    for (const auto& ref : _singles) {
        auto* s = ref.Get();
        if (!s || s->Quantity() <= 0 || s->SpendableId().empty()) continue;
        cart[s->SpendableId()] += s->Quantity();
    }
    return cart;
}

void MarketplaceUI::DoConfirm() {
    std::string id = _selectedId;
    switch (_page) {
        case Page::Special:
            if (OnPurchaseSpecialItemConfirmed) OnPurchaseSpecialItemConfirmed(id);
            break;
        case Page::Pack:
            if (OnPurchasePackItemConfirmed) OnPurchasePackItemConfirmed(id);
            break;
        case Page::Singles: {
            Cart cart = SinglesCart();
            if (OnPurchaseSingleItemsItemConfirmed) OnPurchaseSingleItemsItemConfirmed(cart);
            break;
        }
        case Page::Main:
            break;
    }
}

void MarketplaceUI::DoCancel() {
    Page page = _page;
    if (page != Page::Main) SetPage(Page::Main);
    switch (page) {
        case Page::Main:
            if (OnCancelMain) OnCancelMain();
            break;
        case Page::Special:
            if (OnCancelSpecial) OnCancelSpecial();
            break;
        case Page::Pack:
            if (OnCancelPack) OnCancelPack();
            break;
        case Page::Singles:
            if (OnCancelSingles) OnCancelSingles();
            break;
    }
}

void MarketplaceUI::DoCoins() {
    if (OnCoinsButtonPressed) OnCoinsButtonPressed();
}

std::vector<MarketplaceSpecialItemUI*> MarketplaceUI::SpecialItems() const {
    std::vector<MarketplaceSpecialItemUI*> out;
    for (const auto& r : _specials)
        if (auto* c = r.Get()) out.push_back(c);
    return out;
}
std::vector<MarketplacePackItemUI*> MarketplaceUI::PackItems() const {
    std::vector<MarketplacePackItemUI*> out;
    for (const auto& r : _packs)
        if (auto* c = r.Get()) out.push_back(c);
    return out;
}
std::vector<MarketplaceSingleItemUI*> MarketplaceUI::SingleItems() const {
    std::vector<MarketplaceSingleItemUI*> out;
    for (const auto& r : _singles)
        if (auto* c = r.Get()) out.push_back(c);
    return out;
}

void MarketplaceUI::SetCoinCount(int coins) {
    _coinCount = coins;
    engine::Button* button = _coinsButton.Get();
    engine::Transform* caption = button ? button->GetTransform()->Find("Text") : nullptr;
    if (auto* text = caption ? caption->GetSceneObject()->GetComponent<engine::Text>() : nullptr)
        text->SetText(std::to_string(coins));
}

}  // namespace meta
