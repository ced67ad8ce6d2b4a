/*
 * Builds and drives the wide card of a special offer, with its price, discount, spendable icons
 * and a countdown to the deal's end. SetData stores the parameters, hands the shared parts to
 * MarketplaceOfferView and binds the market. A click on the purchase button sends the stored
 * parameters through OnPurchaseSpecialItemButtonPressed to the market's
 * DoSpecialItemButtonClicked.
 */
#include "meta/ui/MarketplaceSpecialItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "meta/ui/IMarketplaceUI.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

// Makes an inactive template whose texts are empty until SetData fills them.
MarketplaceSpecialItemUI* MarketplaceSpecialItemUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "MarketplaceSpecialItem", {0, 0}, {640, 300});
    core::PanelLayout::AddImage(root, {0.25f, 0.2f, 0.35f, 1}, false);
    auto* card = root->AddComponent<MarketplaceSpecialItemUI>();
    engine::Transform* t = root->GetTransform();
    card->_textTitle = core::PanelLayout::Label(t, "TextTitle", "", "", 36, {-80, 110}, {440, 50});
    card->_textCost = core::PanelLayout::Label(t, "TextCost", "", "", 32, {-80, 60}, {440, 40});
    card->_textDealEnds = core::PanelLayout::Label(t, "TextDealEnds", "", "", 24, {-160, -110}, {240, 30});
    card->_textCountdown = core::PanelLayout::Label(t, "TextCountdown", "", "", 24, {40, -110}, {160, 30});
    // The timer is a component of the card's root and draws nothing here; the time is written into
    // _textCountdown by the callback that SetDataCountdown gives it.
    card->_countdownTimer = root->AddComponent<CountdownTimerUI>();
    engine::SceneObject* badge = core::PanelLayout::Box(t, "DiscountBadge", {240, 110}, {140, 60});
    core::PanelLayout::AddImage(badge, {0.9f, 0.3f, 0.3f, 1}, false);
    // The discount text is a child of the badge, so switching the badge off hides both.
    card->_discountBadge = badge;
    card->_textDiscount = core::PanelLayout::Label(badge->GetTransform(), "TextDiscount", "", "", 24, {0, 0}, {140, 60});
    engine::SceneObject* icons = core::PanelLayout::Box(t, "Spendables", {-80, -20}, {440, 100});
    card->_spendablesContainer = icons->GetTransform();
    // The icon template sits beside the spendables container, not inside it, so the container
    // holds only the copies.
    engine::SceneObject* icon = core::PanelLayout::Box(t, "SpendableIconTemplate", {0, 0}, {90, 90});
    card->_spendableIconTemplate = core::PanelLayout::AddImage(icon, engine::Color::White(), false);
    // Hidden so that only its copies are seen; SetDataSpendables activates each one.
    icon->SetActive(false);
    card->_buttonPurchase = core::PanelLayout::AddButton(t, "ButtonPurchase", "", "", {220, -40}, {180, 100});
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
    // Has to happen while _market still holds the pointer, as the handlers are removed by it.
    if (_market) OnPurchaseSpecialItemButtonPressed.RemoveAll(_market);
    _market = nullptr;
}

void MarketplaceSpecialItemUI::ButtonPurchaseSetup() {
    if (engine::Button* b = _buttonPurchase.Get())
        b->onClick += engine::Bind(this, &MarketplaceSpecialItemUI::DoPurchaseButtonClicked);
}

void MarketplaceSpecialItemUI::ButtonPurchaseCleanup() {
    // Empties the button's whole handler list, not just this card's own entry.
    if (engine::Button* b = _buttonPurchase.Get()) b->onClick.Clear();
}

void MarketplaceSpecialItemUI::DoPurchaseButtonClicked() {
    // A card without a connected handler ignores the click.
    if (OnPurchaseSpecialItemButtonPressed) OnPurchaseSpecialItemButtonPressed(_parameters);
}

void MarketplaceSpecialItemUI::SetData(const MarketplaceSpecialItemParameters& parameters, IMarketplaceUI* market) {
    // The click handler sends this copy, so the caller's record may change or go away after the
    // call.
    _parameters = parameters;
    if (engine::Text* t = _textTitle.Get()) t->SetText(parameters.Title);
    // A cost of "9.99" with the unit "USD" reads "9.99 USD".
    if (engine::Text* t = _textCost.Get()) t->SetText(parameters.Cost + " " + parameters.UnitCost);
    // Called for offers without an end date too, since that is what clears the countdown of an
    // offer shown before.
    MarketplaceOfferView::SetDataCountdown(_countdownTimer.Get(), _textDealEnds.Get(), _textCountdown.Get(),
                                           parameters.ExpirationDate);
    MarketplaceOfferView::SetDataDiscount(_textDiscount.Get(), _discountBadge.Get(), parameters.DiscountText);
    MarketplaceOfferView::SetDataSpendables(_spendablesContainer.Get(), _spendableIconTemplate.Get(),
                                            parameters.Spendables);
    // The previous market is disconnected before the new one is bound, so a refilled card reports
    // to one market only. A null market leaves the card unbound.
    if (_market) OnPurchaseSpecialItemButtonPressed.RemoveAll(_market);
    _market = market;
    if (market)
        OnPurchaseSpecialItemButtonPressed += engine::Bind(
            market, [market](const MarketplaceSpecialItemParameters& p) { market->DoSpecialItemButtonClicked(p); });
}

}  // namespace meta
