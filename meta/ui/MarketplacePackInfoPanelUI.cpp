/*
 * Builds and drives the panel that shows one pack in detail and passes the player's unlock click
 * on to the market. SetData fills the widgets and stores the parameters; a click then sends that
 * stored copy through OnUnlockPackItemButtonPressed to the market bound by SetMarketData. Setup
 * connects the button, and Cleanup undoes both the button and the market connection.
 */
#include "meta/ui/MarketplacePackInfoPanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "meta/ui/IMarketplaceUI.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

// The widgets start with empty texts and an empty image; the content arrives with SetData.
// Positions are offsets within the panel.
MarketplacePackInfoPanelUI* MarketplacePackInfoPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Panel(parent, "MarketplacePackInfoPanel", {0.08f, 0.1f, 0.16f, 1});
    auto* panel = root->AddComponent<MarketplacePackInfoPanelUI>();
    engine::Transform* t = root->GetTransform();
    panel->_textTitle = core::PanelLayout::Label(t, "TextTitle", "", "", 44, {0, 420}, {640, 60});
    panel->_textCost = core::PanelLayout::Label(t, "TextCost", "", "", 36, {0, 350}, {640, 50});
    engine::SceneObject* image = core::PanelLayout::Box(t, "Image", {0, 160}, {260, 260});
    panel->_image = core::PanelLayout::AddImage(image, engine::Color::White(), false);
    panel->_textDescription =
        core::PanelLayout::Label(t, "TextDescription", "", "", 28, {0, -60}, {600, 120});
    panel->text_statusBar = core::PanelLayout::Label(t, "TextStatusBar", "", "", 24, {0, -180}, {600, 40});
    engine::SceneObject* badge = core::PanelLayout::Box(t, "DiscountBadge", {240, 420}, {140, 60});
    core::PanelLayout::AddImage(badge, {0.9f, 0.3f, 0.3f, 1}, false);
    panel->_discountBadge = badge;
    panel->_textDiscount =
        core::PanelLayout::Label(badge->GetTransform(), "TextDiscount", "", "", 24, {0, 0}, {140, 60});
    panel->_buttonUnlock =
        core::PanelLayout::AddButton(t, "ButtonUnlock", "", "unlock", {0, -300}, {360, 110});
    // AddButton returns only the button, so its label is looked up among the button's children.
    if (engine::Button* b = panel->_buttonUnlock.Get())
        panel->text_unlock = b->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    return panel;
}

void MarketplacePackInfoPanelUI::Setup() {
    core::BaseUI::Setup();
    ButtonUnlockSetup();
}

// The market's handlers have to go before _market is cleared, because the pointer is the key by
// which RemoveAll finds them.
void MarketplacePackInfoPanelUI::Cleanup() {
    core::BaseUI::Cleanup();
    ButtonUnlockCleanup();
    if (_market) OnUnlockPackItemButtonPressed.RemoveAll(_market);
    _market = nullptr;
}

// The old market is disconnected first, so setting the same market twice still gives one call per
// click. Passing null only disconnects. The panel keeps a plain pointer and does not own the
// market.
void MarketplacePackInfoPanelUI::SetMarketData(IMarketplaceUI* market) {
    if (_market) OnUnlockPackItemButtonPressed.RemoveAll(_market);
    _market = market;
    if (market)
        OnUnlockPackItemButtonPressed += engine::Bind(
            market, [market](const Parameters& p) { market->DoPackItemPurchaseButtonClicked(p); });
}

void MarketplacePackInfoPanelUI::SetData(const Parameters& parameters) {
    // This copy is what the unlock button sends later, so the purchase always matches the pack
    // last put on the panel.
    _parameters = parameters;
    if (engine::Text* t = _textTitle.Get()) t->SetText(parameters.Title);
    // A cost of "500" with the unit "coins" reads "500 coins".
    if (engine::Text* t = _textCost.Get()) t->SetText(parameters.Cost + " " + parameters.UnitCost);
    if (engine::Text* t = _textDescription.Get()) t->SetText(parameters.Description);
    if (engine::Image* i = _image.Get(); i && parameters.Image) i->SetSprite(parameters.Image);
    MarketplaceOfferView::SetDataDiscount(_textDiscount.Get(), _discountBadge.Get(), parameters.DiscountText);
}

void MarketplacePackInfoPanelUI::ButtonUnlockSetup() {
    // AddOnce keeps a repeated Setup from connecting the handler twice, which would send two
    // unlock requests per click.
    if (engine::Button* b = _buttonUnlock.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplacePackInfoPanelUI::DoUnlockButtonClicked));
}

// Clears every click handler of the button, including ones connected from elsewhere.
void MarketplacePackInfoPanelUI::ButtonUnlockCleanup() {
    if (engine::Button* b = _buttonUnlock.Get()) b->onClick.Clear();
}

void MarketplacePackInfoPanelUI::DoUnlockButtonClicked() {
    // With no handler connected, the click does nothing.
    if (OnUnlockPackItemButtonPressed) OnUnlockPackItemButtonPressed(_parameters);
}

}  // namespace meta
