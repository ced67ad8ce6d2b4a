/*
 * Builds a special offer's card, fills it and reports presses on its purchase button. Create
 * leaves an inactive card, Setup binds the button, and SetData stores the offer, updates the
 * widgets and subscribes the market, all in one call. A press then travels from the button through
 * DoPurchaseButtonClicked to the card's delegate and on to the market, carrying the stored copy of
 * the offer. Cleanup undoes both the button and the market subscription.
 */
#include "meta/ui/MarketplaceDealItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ui/IMarketplaceUI.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

MarketplaceSpecialItemUI* MarketplaceSpecialItemUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "MarketplaceSpecialItem", {0, 0}, {640, 220});
    core::PanelLayout::AddImage(root, {0.25f, 0.2f, 0.35f, 1}, false);
    auto* card = root->AddComponent<MarketplaceSpecialItemUI>();
    engine::Transform* t = root->GetTransform();
    card->_textTitle = core::PanelLayout::Label(t, "TextTitle", "", "", 34, {-80, 60}, {440, 45});
    card->_textDealEnds = core::PanelLayout::Label(t, "TextDealEnds", "", "", 22, {-160, -85}, {240, 30});
    card->_textCountdown = core::PanelLayout::Label(t, "TextCountdown", "", "", 22, {40, -85}, {200, 30});
    card->_countdownTimer = root->AddComponent<CountdownTimerUI>();
    engine::SceneObject* badge = core::PanelLayout::Box(t, "DiscountBadge", {240, 75}, {140, 50});
    core::PanelLayout::AddImage(badge, {0.9f, 0.3f, 0.3f, 1}, false);
    card->_discountBadge = badge;
    card->_textDiscount =
        core::PanelLayout::Label(badge->GetTransform(), "TextDiscount", "", "", 22, {0, 0}, {140, 50});
    card->_spendablesContainer = MarketplaceOfferView::IconRow(t, {-80, -15}, {440, 70});
    // A sibling of the icon row, not one of its children, and switched off below so that the
    // template itself does not appear on the card.
    engine::SceneObject* icon = core::PanelLayout::Box(t, "SpendableIconTemplate", {0, 0}, {64, 64});
    card->_spendableIconTemplate = core::PanelLayout::AddImage(icon, engine::Color::White(), false);
    icon->SetActive(false);
    // The purchase button reads the offer's price.
    card->_buttonPurchase = core::PanelLayout::AddButton(t, "ButtonPurchase", "", "", {220, -25}, {180, 90});
    // The price is written into the label found beneath the button, so this depends on AddButton
    // having created one, even for an empty caption.
    card->_textCost = card->_buttonPurchase->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    // SetData does not switch the card on, so whoever fills one also has to activate it.
    root->SetActive(false);
    return card;
}

void MarketplaceSpecialItemUI::Setup() {
    core::BaseUI::Setup();
    ButtonPurchaseSetup();
}

void MarketplaceSpecialItemUI::Cleanup() {
    core::BaseUI::Cleanup();
    ButtonPurchaseCleanup();
    // Removes only what was bound to this market, which is why the pointer is reset after the call
    // and not before.
    if (_market) OnPurchaseSpecialItemButtonPressed.RemoveAll(_market);
    _market = nullptr;
}

void MarketplaceSpecialItemUI::ButtonPurchaseSetup() {
    if (engine::Button* b = _buttonPurchase.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplaceSpecialItemUI::DoPurchaseButtonClicked));
}

void MarketplaceSpecialItemUI::ButtonPurchaseCleanup() {
    // Clears all click handlers at once, not just the one ButtonPurchaseSetup added.
    if (engine::Button* b = _buttonPurchase.Get()) b->onClick.Clear();
}

void MarketplaceSpecialItemUI::DoPurchaseButtonClicked() {
    if (OnPurchaseSpecialItemButtonPressed) OnPurchaseSpecialItemButtonPressed(_parameters);
}

// Can be called again on a card in use: texts, countdown, badge and icons are redone from the new
// offer and the market is resubscribed. A null market leaves the card filled but without a market
// listening.
void MarketplaceSpecialItemUI::SetData(const MarketplaceSpecialItemParameters& parameters,
                                       IMarketplaceUI* market) {
    // The copy is kept because the press comes later, when the caller's parameters may be gone.
    _parameters = parameters;
    if (engine::Text* t = _textTitle.Get()) t->SetText(parameters.Title);
    if (engine::Text* t = _textCost.Get()) t->SetText(parameters.Cost + " " + parameters.UnitCost);
    MarketplaceOfferView::SetDataCountdown(_countdownTimer.Get(), _textDealEnds.Get(), _textCountdown.Get(),
                                           parameters.ExpirationDate);
    MarketplaceOfferView::SetDataDiscount(_textDiscount.Get(), _discountBadge.Get(), parameters.DiscountText);
    MarketplaceOfferView::SetDataSpendables(_spendablesContainer.Get(), _spendableIconTemplate.Get(),
                                            parameters.Spendables);
    // The old subscription goes before the pointer is overwritten, as the pointer is what
    // identifies it. A card filled ten times for one market still calls it once per press.
    if (_market) OnPurchaseSpecialItemButtonPressed.RemoveAll(_market);
    _market = market;
    // The card calls DoSpecialItemButtonClicked, while the detail panel calls
    // DoSpecialItemPurchaseButtonClicked; a press here is not yet the confirmation.
    if (market)
        OnPurchaseSpecialItemButtonPressed += engine::Bind(
            market,
            [market](const MarketplaceSpecialItemParameters& p) { market->DoSpecialItemButtonClicked(p); });
}

}  // namespace meta
