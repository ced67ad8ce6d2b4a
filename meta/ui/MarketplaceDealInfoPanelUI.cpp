/*
 * Shows one special offer in detail and reports a press on its unlock button. Create builds the
 * widgets, Setup prepares the localized description and the button, SetMarketData attaches the
 * market that hears about presses, and SetData shows an offer and keeps a copy for the button to
 * send. Setup has to run before SetData, or the description stays empty. Countdown, discount and
 * icons are drawn by the MarketplaceOfferView helpers, which the offer's card uses too.
 */
#include "meta/ui/MarketplaceDealInfoPanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "meta/ui/IMarketplaceUI.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

MarketplaceSpecialInfoPanelUI* MarketplaceSpecialInfoPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Panel(parent, "MarketplaceSpecialInfoPanel", {0.1f, 0.08f, 0.16f, 1});
    auto* panel = root->AddComponent<MarketplaceSpecialInfoPanelUI>();
    engine::Transform* t = root->GetTransform();
    panel->_textTitle = core::PanelLayout::Label(t, "TextTitle", "", "", 44, {0, 420}, {640, 60});
    panel->_textCost = core::PanelLayout::Label(t, "TextCost", "", "", 36, {0, 350}, {640, 50});
    panel->_textDescription = core::PanelLayout::Label(t, "TextDescription", "", "", 28, {0, 60}, {600, 120});
    panel->_textDealEnds = core::PanelLayout::Label(t, "TextDealEnds", "", "", 26, {-100, -60}, {260, 40});
    panel->_textCountdown = core::PanelLayout::Label(t, "TextCountdown", "", "", 26, {120, -60}, {180, 40});
    panel->_countdownTimer = root->AddComponent<CountdownTimerUI>();
    engine::SceneObject* badge = core::PanelLayout::Box(t, "DiscountBadge", {240, 420}, {140, 60});
    core::PanelLayout::AddImage(badge, {0.9f, 0.3f, 0.3f, 1}, false);
    panel->_discountBadge = badge;
    panel->_textDiscount =
        core::PanelLayout::Label(badge->GetTransform(), "TextDiscount", "", "", 24, {0, 0}, {140, 60});
    panel->_spendablesContainer = MarketplaceOfferView::IconRow(t, {0, 220}, {600, 120});
    // Created under the panel root and not in the icon row, because DataSpendablesHide destroys
    // the row's children and the template has to survive that.
    engine::SceneObject* icon = core::PanelLayout::Box(t, "SpendableIconTemplate", {0, 0}, {110, 110});
    panel->_spendableIconTemplate = core::PanelLayout::AddImage(icon, engine::Color::White(), false);
    icon->SetActive(false);
    panel->_buttonUnlock =
        core::PanelLayout::AddButton(t, "ButtonUnlock", "", "unlock", {0, -300}, {360, 110});
    return panel;
}

void MarketplaceSpecialInfoPanelUI::Setup() {
    _description = std::make_shared<host::LocString>("MARKETPLACE_SPECIAL_PACK_DESCRIPTION",
                                                     "check back for a new special deal each day");
    core::BaseUI::Setup();
    ButtonUnlockSetup();
}

void MarketplaceSpecialInfoPanelUI::Cleanup() {
    core::BaseUI::Cleanup();
    ButtonUnlockCleanup();
    // The market doubles as the key of its subscription: SetMarketData binds the handler to it, so
    // it can be removed by that pointer while other listeners stay. The pointer is cleared only
    // afterwards.
    if (_market) OnUnlockSpecialItemButtonPressed.RemoveAll(_market);
    _market = nullptr;
}

void MarketplaceSpecialInfoPanelUI::Hide() {
    // On a panel that is no longer alive, both the base hide and the removal of icons are skipped.
    if (!IsAlive()) return;
    core::BaseUI::Hide();
    DataSpendablesHide();
}

// Detaches the previous market first, so passing the same one twice leaves a single subscription
// and passing null only detaches. The market is not owned and has to stay valid until it is
// replaced here or Cleanup runs.
void MarketplaceSpecialInfoPanelUI::SetMarketData(IMarketplaceUI* market) {
    if (_market) OnUnlockSpecialItemButtonPressed.RemoveAll(_market);
    _market = market;
    if (market)
        OnUnlockSpecialItemButtonPressed += engine::Bind(
            market, [market](const Parameters& p) { market->DoSpecialItemPurchaseButtonClicked(p); });
}

void MarketplaceSpecialInfoPanelUI::SetData(const Parameters& parameters) {
    _parameters = parameters;
    if (engine::Text* t = _textTitle.Get()) t->SetText(parameters.Title);
    // Amount and unit are joined with a space, so "5" and "gems" read "5 gems".
    if (engine::Text* t = _textCost.Get()) t->SetText(parameters.Cost + " " + parameters.UnitCost);
    if (engine::Text* t = _textDescription.Get())
        t->SetText(_description ? _description->ToString() : std::string());
    MarketplaceOfferView::SetDataCountdown(_countdownTimer.Get(), _textDealEnds.Get(), _textCountdown.Get(),
                                           parameters.ExpirationDate);
    MarketplaceOfferView::SetDataDiscount(_textDiscount.Get(), _discountBadge.Get(), parameters.DiscountText);
    MarketplaceOfferView::SetDataSpendables(_spendablesContainer.Get(), _spendableIconTemplate.Get(),
                                            parameters.Spendables);
}

void MarketplaceSpecialInfoPanelUI::ButtonUnlockSetup() {
    if (engine::Button* b = _buttonUnlock.Get())
        engine::AddOnce(b->onClick,
                        engine::Bind(this, &MarketplaceSpecialInfoPanelUI::DoUnlockButtonClicked));
}

void MarketplaceSpecialInfoPanelUI::ButtonUnlockCleanup() {
    // Drops every handler on the button, including those added from outside this class.
    if (engine::Button* b = _buttonUnlock.Get()) b->onClick.Clear();
}

// Takes away only the icons. Texts and stored parameters remain, so a panel shown again needs
// SetData to get its icons back.
void MarketplaceSpecialInfoPanelUI::DataSpendablesHide() {
    MarketplaceOfferView::DestroyChildren(_spendablesContainer.Get());
}

void MarketplaceSpecialInfoPanelUI::DoUnlockButtonClicked() {
    if (OnUnlockSpecialItemButtonPressed) OnUnlockSpecialItemButtonPressed(_parameters);
}

}  // namespace meta
