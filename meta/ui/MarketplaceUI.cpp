/*
 * Builds and drives the shop screen, from its lists and detail panels to the events its owner
 * hears. Create makes the objects, Setup connects them, and Cleanup takes the handlers off again.
 * A press on a card or on the singles entry opens one detail panel, remembered in
 * `_activeSubPanel`, while `_currentPanel` decides which cancel event the back button raises.
 * Purchases are passed on through delegates, as an id for offers and packs and as counted
 * spendables for a singles cart.
 */
#include "meta/ui/MarketplaceUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "host/localization/LocTranslations.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

// Sibling order sets what lies on top, so the order of creation matters: lists first, detail
// panels later, then the back button moved up, and the spinner box added after that. No click
// handler is connected before Setup.
MarketplaceUI* MarketplaceUI::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Panel(parent, "MarketplaceUI", {0.08f, 0.08f, 0.12f, 0.97f});
    auto* panel = root->AddComponent<MarketplaceUI>();
    engine::Transform* t = root->GetTransform();
    // The two lists share one canvas group, so SetMainAlpha can fade them together without
    // touching the top row or the detail panels, which hang directly under the root.
    engine::SceneObject* lists = core::PanelLayout::FullScreen(t, "MainMarket");
    panel->_mainMarketPanelGroup = lists->AddComponent<engine::CanvasGroup>();
    // The offers one above the other, the packs side by side with the entry card last.
    panel->_rtContentSpecial = MarketplaceOfferView::LayoutBox(lists->GetTransform(), "ContentSpecial",
                                                               {0, 280}, {700, 460}, false, 10);
    panel->_rtContentMarket = MarketplaceOfferView::LayoutBox(lists->GetTransform(), "ContentMarket",
                                                              {0, -200}, {700, 260}, true, 10);
    // The entry card is an ordinary child of the pack list. That is why CleanupContentPanels has
    // to spare it and AddDataPackItem has to move it back to the end.
    panel->_singleMarketSelectionPanel = MarketplacePackSingleItemUI::Create(panel->_rtContentMarket.Get());
    // The templates stay outside the lists, which are emptied at every opening.
    panel->_templateSpecialItem = MarketplaceSpecialItemUI::Create(t);
    panel->_templatePackItem = MarketplacePackItemUI::Create(t);
    // The top row stands where the homepage's does, clear of the screen's top edge. The coins
    // button reads "coins" until a scene writes the player's count into it.
    panel->_coinsButton = core::PanelLayout::AddButton(
        t, "ButtonCoins", "", host::LocTranslations::GetTranslation("CORE_COINS", "coins"), {250, 600}, {200, 90});
    // The caption is looked up once here, so that SetCoinCount can write to it directly.
    if (engine::Button* b = panel->_coinsButton.Get())
        panel->_coinsText = b->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    panel->_backButton = core::PanelLayout::AddButton(t, "ButtonBack", "", "<", {-300, 600}, {100, 90});
    panel->_specialsDetailsPanel = MarketplaceSpecialInfoPanelUI::Create(t);
    panel->_packDetailsPanel = MarketplacePackInfoPanelUI::Create(t);
    panel->_singleItemsPanel = MarketplaceSinglePanelUI::Create(t);
    // The back button stays above the detail panels.
    if (engine::Button* b = panel->_backButton.Get()) b->GetTransform()->SetAsLastSibling();
    engine::SceneObject* spinner = core::PanelLayout::Box(t, "Spinner", {0, 0}, {400, 400});
    panel->_spinner = core::LoadingSpinnerUI::Build(*spinner);
    return panel;
}

// The bound methods connected here are the ones Cleanup removes with `-=`, so a handler changed in
// one place must be changed in the other.
void MarketplaceUI::Setup() {
    core::TweenFadeUI::Setup();
    // Hidden until Show starts it. From then on it turns until the owner calls HideSpinner.
    if (core::LoadingSpinnerUI* s = _spinner.Get()) {
        s->Setup();
        s->Hide();
    }
    // Each detail panel is handed this screen, so that it can report back to it without knowing
    // the owner.
    if (auto* p = _specialsDetailsPanel.Get()) {
        p->Setup();
        p->SetMarketData(this);
    }
    if (auto* p = _packDetailsPanel.Get()) {
        p->Setup();
        p->SetMarketData(this);
    }
    if (auto* p = _singleItemsPanel.Get()) {
        p->Setup();
        p->SetMarketData(this);
    }
    if (auto* entry = _singleMarketSelectionPanel.Get()) {
        entry->Setup();
        engine::AddOnce(entry->OnPackSelect,
                        engine::Bind(this, &MarketplaceUI::DoSingleItemsPackOpenButtonSelected));
    }
    if (engine::Button* b = _coinsButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplaceUI::DoClickCoinsButton));
    if (engine::Button* b = _backButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplaceUI::DoBackButtonClicked));
}

// The back button loses its whole click list, while the coins button and the entry card lose only
// this screen's handler, so that listeners added by others stay on those two.
void MarketplaceUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (auto* p = _specialsDetailsPanel.Get()) p->Cleanup();
    if (auto* p = _packDetailsPanel.Get()) p->Cleanup();
    if (auto* p = _singleItemsPanel.Get()) p->Cleanup();
    if (auto* entry = _singleMarketSelectionPanel.Get()) {
        entry->Cleanup();
        entry->OnPackSelect -= engine::Bind(this, &MarketplaceUI::DoSingleItemsPackOpenButtonSelected);
    }
    if (engine::Button* b = _backButton.Get()) b->onClick.Clear();
    if (engine::Button* b = _coinsButton.Get())
        b->onClick -= engine::Bind(this, &MarketplaceUI::DoClickCoinsButton);
}

// The owner must add its cards after this call, since those already in the lists are destroyed
// here.
void MarketplaceUI::Show() {
    CleanupContentPanels();
    core::TweenFadeUI::Show();
    ShowSpinner();
}

// Raises no cancel event itself; those come from DoBackButtonClicked.
void MarketplaceUI::Hide() {
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    if (auto* p = _specialsDetailsPanel.Get()) p->Hide();
    if (auto* p = _packDetailsPanel.Get()) p->Hide();
    if (auto* p = _singleItemsPanel.Get()) p->Hide();
    // The active panel is one of the three above, so its Hide runs a second time here and has to
    // tolerate that.
    if (core::BaseUI* active = _activeSubPanel.Get()) active->Hide();
    // Without these resets the next opening would start with invisible lists and refuse card
    // presses, because a press is ignored while a sub panel is set.
    _activeSubPanel = nullptr;
    SetMainAlpha(1);
    _currentPanel = CurrentMarketPanel::Main;
    CleanupContentPanels();
}

// After the base handling this takes the same route as the on-screen button: an open detail closes
// first, and the market only from its lists.
void MarketplaceUI::DoClickHardwareBackButton() {
    core::TweenFadeUI::DoClickHardwareBackButton();
    DoBackButtonClicked();
}

// Clones the template into the offers list, switches the clone on whatever the template's own
// state, and sets it up before it gets its data. Nothing looks for duplicates, so adding one id
// twice gives two cards.
void MarketplaceUI::AddDataSpecialItem(
    const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) {
    MarketplaceSpecialItemUI* templ = _templateSpecialItem.Get();
    engine::Transform* content = _rtContentSpecial.Get();
    if (!templ || !content) return;
    MarketplaceSpecialItemUI* card = engine::Instantiate(*templ, content, false);
    if (!card) return;
    // Named after the offer, so each card has a path of its own.
    card->GetSceneObject()->SetName(templ->GetSceneObject()->Name() + "_" + parameters.Id);
    card->GetSceneObject()->SetActive(true);
    card->Setup();
    card->SetData(parameters, this);
}

void MarketplaceUI::AddDataPackItem(const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) {
    MarketplacePackItemUI* templ = _templatePackItem.Get();
    engine::Transform* content = _rtContentMarket.Get();
    if (!templ || !content) return;
    MarketplacePackItemUI* card = engine::Instantiate(*templ, content, false);
    if (!card) return;
    card->GetSceneObject()->SetName(templ->GetSceneObject()->Name() + "_" + parameters.Id);
    card->GetSceneObject()->SetActive(true);
    card->Setup();
    card->SetData(parameters, this);
    // The new card landed behind the entry card. After packs A and B the list therefore reads A,
    // B, entry.
    if (auto* entry = _singleMarketSelectionPanel.Get()) entry->GetTransform()->SetAsLastSibling();
}

// Singles go into their own panel rather than the main lists. The entry card is switched on along
// with them, so there is a way in once there is something to show.
void MarketplaceUI::AddDataSingleItem(
    const MarketplaceSingleItemUI::MarketplaceSingleItemParameters& parameters) {
    if (auto* p = _singleItemsPanel.Get()) p->AddDataSingleItem(parameters);
    if (auto* entry = _singleMarketSelectionPanel.Get()) entry->GetSceneObject()->SetActive(true);
}

void MarketplaceUI::CleanupDataSingleMarket() {
    if (auto* p = _singleItemsPanel.Get()) p->CleanupSingleItems();
}

void MarketplaceUI::SetCoinCount(int count) {
    if (engine::Text* t = _coinsText.Get()) t->SetText(std::to_string(count));
}

void MarketplaceUI::ShowSpinner() {
    if (core::LoadingSpinnerUI* s = _spinner.Get()) s->ShowTween();
}

void MarketplaceUI::HideSpinner() {
    if (core::LoadingSpinnerUI* s = _spinner.Get()) s->HideTween();
}

// The lists are made transparent rather than emptied, so going back only needs the alpha restored.
// Setting `_activeSubPanel` is what blocks further card presses.
void MarketplaceUI::OpenSubPanel(core::BaseUI* panel) {
    if (panel) panel->Show();
    SetMainAlpha(0);
    _activeSubPanel = panel;
}

// The owner hears of the press once the panel is open and filled. `_currentPanel` changes only
// afterwards, so a handler that reads CurrentPanel still gets the previous value.
void MarketplaceUI::DoSpecialItemButtonClicked(
    const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) {
    // Alpha alone does not deactivate the cards, so this check is what keeps a press from opening
    // a second detail.
    if (_activeSubPanel) return;
    MarketplaceSpecialInfoPanelUI* panel = _specialsDetailsPanel.Get();
    OpenSubPanel(panel);
    if (panel) panel->SetData(parameters);
    if (OnSpecialItemClicked) OnSpecialItemClicked(parameters.Id);
    _currentPanel = CurrentMarketPanel::Special;
}

void MarketplaceUI::DoPackItemButtonClicked(
    const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) {
    if (_activeSubPanel) return;
    MarketplacePackInfoPanelUI* panel = _packDetailsPanel.Get();
    OpenSubPanel(panel);
    if (panel) panel->SetData(parameters);
    if (OnPackItemClicked) OnPackItemClicked(parameters.Id);
    _currentPanel = CurrentMarketPanel::Pack;
}

// No data is passed along: the panel shows the singles gathered through AddDataSingleItem.
void MarketplaceUI::DoSingleItemsPackOpenButtonSelected() {
    if (_activeSubPanel) return;
    OpenSubPanel(_singleItemsPanel.Get());
    if (OnShowSingleMarket) OnShowSingleMarket();
    _currentPanel = CurrentMarketPanel::Single;
}

// Only reports the id. The detail panel stays open until the owner or the player closes it.
void MarketplaceUI::DoSpecialItemPurchaseButtonClicked(
    const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) {
    if (OnPurchaseSpecialItemConfirmed) OnPurchaseSpecialItemConfirmed(parameters.Id);
}

void MarketplaceUI::DoPackItemPurchaseButtonClicked(
    const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) {
    if (OnPurchasePackItemConfirmed) OnPurchasePackItemConfirmed(parameters.Id);
}

// For example, a row counted 2 with the table {gem: 5} and a row counted 3 with {gem: 1, key: 1}
// give gem 5 and key 3, with one warning for gem. A row counted 0 adds nothing.
MarketplaceUI::Cart MarketplaceUI::SpendablesOfCart(const SingleItemsCart& cart) {
    Cart spendables;
    for (const auto& [record, count] : cart) {
        if (count < 1) continue;
        // The table's own counts are not used: the owner prices cost times the cart's count.
        for (const auto& [id, perUnit] : record.Spendable) {
            (void)perUnit;
            // Checked before the addition below, which creates the entry.
            if (spendables.Contains(id))
                engine::Debug::LogWarning("MarketplaceUI - two cart lines buy the spendable " + id +
                                          "; their counts are added");
            spendables[id] += count;
        }
    }
    return spendables;
}

void MarketplaceUI::DoSingleItemsPurchaseButtonClicked(const SingleItemsCart& cart) {
    Cart spendables = SpendablesOfCart(cart);
    if (OnPurchaseSingleItemsItemConfirmed) OnPurchaseSingleItemsItemConfirmed(spendables);
}

// On the lists this closes the whole market; over a detail it closes that detail and brings the
// lists back. The event goes out before `_currentPanel` is reset, because SendPanelClosedEvent
// reads it: backing out of a pack raises OnCancelPack, and the next press raises OnCancelMain.
void MarketplaceUI::DoBackButtonClicked() {
    if (!_activeSubPanel) {
        HideTween();
    } else {
        SetMainAlpha(1);
        _activeSubPanel.Get()->Hide();
        _activeSubPanel = nullptr;
    }
    SendPanelClosedEvent();
    _currentPanel = CurrentMarketPanel::Main;
}

void MarketplaceUI::DoClickCoinsButton() {
    if (OnCoinsButtonPressed) OnCoinsButtonPressed();
}

void MarketplaceUI::SendPanelClosedEvent() {
    switch (_currentPanel) {
        case CurrentMarketPanel::Main:
            if (OnCancelMain) OnCancelMain();
            break;
        case CurrentMarketPanel::Special:
            if (OnCancelSpecial) OnCancelSpecial();
            break;
        case CurrentMarketPanel::Pack:
            if (OnCancelPack) OnCancelPack();
            break;
        case CurrentMarketPanel::Single:
            if (OnCancelSingles) OnCancelSingles();
            break;
    }
}

// The entry card is named as the child to keep, as it is made once in Create and not added again
// with the packs.
void MarketplaceUI::CleanupContentPanels() {
    MarketplaceOfferView::DestroyChildren(_rtContentSpecial.Get());
    MarketplacePackSingleItemUI* entry = _singleMarketSelectionPanel.Get();
    MarketplaceOfferView::DestroyChildren(_rtContentMarket.Get(), entry ? entry->GetSceneObject() : nullptr);
}

void MarketplaceUI::SetMainAlpha(float alpha) {
    if (engine::CanvasGroup* g = _mainMarketPanelGroup.Get()) g->SetAlpha(alpha);
}

// Reads the cards from the list's children instead of a separate record, so the result follows the
// order on screen and leaves out the template, which lives outside the list.
std::vector<MarketplaceSpecialItemUI*> MarketplaceUI::SpecialItems() const {
    std::vector<MarketplaceSpecialItemUI*> out;
    if (engine::Transform* content = _rtContentSpecial.Get())
        for (int i = 0; i < content->ChildCount(); ++i)
            if (auto* card = content->GetChild(i)->GetSceneObject()->GetComponent<MarketplaceSpecialItemUI>())
                out.push_back(card);
    return out;
}

// The singles entry shares this list, so children without a pack card component are passed over.
std::vector<MarketplacePackItemUI*> MarketplaceUI::PackItems() const {
    std::vector<MarketplacePackItemUI*> out;
    if (engine::Transform* content = _rtContentMarket.Get())
        for (int i = 0; i < content->ChildCount(); ++i)
            if (auto* card = content->GetChild(i)->GetSceneObject()->GetComponent<MarketplacePackItemUI>())
                out.push_back(card);
    return out;
}

}  // namespace meta
