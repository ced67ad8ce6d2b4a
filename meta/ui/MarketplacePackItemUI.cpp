/*
 * Builds and drives the small card that stands for one pack in a list. Create makes an inactive
 * template, SetData fills a card and binds it to a market, and a click sends the card's stored
 * parameters to that market's DoPackItemButtonClicked. The click travels in two steps, from the
 * button to the card and from the card's delegate to the market, so each link is connected and
 * removed on its own.
 */
#include "meta/ui/MarketplacePackItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "meta/ui/IMarketplaceUI.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

MarketplacePackItemUI* MarketplacePackItemUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "MarketplacePackItem", {0, 0}, {160, 240});
    // This background covers the card's full area, which is also the area of the purchase button
    // added to the root below.
    core::PanelLayout::AddImage(root, {0.2f, 0.25f, 0.35f, 1}, false);
    auto* card = root->AddComponent<MarketplacePackItemUI>();
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* image = core::PanelLayout::Box(t, "ImagePack", {0, 40}, {110, 110});
    card->_imagePack = core::PanelLayout::AddImage(image, engine::Color::White(), false);
    card->_textPackName = core::PanelLayout::Label(t, "TextPackName", "", "", 22, {0, -50}, {150, 30});
    card->_textPrice = core::PanelLayout::Label(t, "TextPrice", "", "", 20, {0, -88}, {150, 30});
    engine::SceneObject* badge = core::PanelLayout::Box(t, "DiscountBadge", {45, 100}, {70, 36});
    core::PanelLayout::AddImage(badge, {0.9f, 0.3f, 0.3f, 1}, false);
    card->_discountBadge = badge;
    card->_textDiscount =
        core::PanelLayout::Label(badge->GetTransform(), "TextDiscount", "", "", 16, {0, 0}, {70, 36});
    // The whole card is the purchase button.
    card->_buttonPurchase = root->AddComponent<engine::Button>();
    // The template itself stays hidden; a card made from it has to be activated before it is seen.
    root->SetActive(false);
    return card;
}

void MarketplacePackItemUI::Setup() {
    core::BaseUI::Setup();
    ButtonPurchaseSetup();
}

void MarketplacePackItemUI::Cleanup() {
    core::BaseUI::Cleanup();
    ButtonPurchaseCleanup();
    // Only this market's handlers are removed; other subscribers of the delegate stay connected.
    if (_market) OnPurchasePackItemButtonPressed.RemoveAll(_market);
    _market = nullptr;
}

void MarketplacePackItemUI::ButtonPurchaseSetup() {
    // Setup may run again on the same card without a click being handled twice.
    if (engine::Button* b = _buttonPurchase.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplacePackItemUI::DoPurchaseButtonClicked));
}

void MarketplacePackItemUI::ButtonPurchaseCleanup() {
    if (engine::Button* b = _buttonPurchase.Get()) b->onClick.Clear();
}

void MarketplacePackItemUI::DoPurchaseButtonClicked() {
    if (OnPurchasePackItemButtonPressed) OnPurchasePackItemButtonPressed(_parameters);
}

void MarketplacePackItemUI::SetData(const MarketplacePackItemParameters& parameters, IMarketplaceUI* market) {
    // Stored before anything is shown, since both GetParameters and the click handler read this
    // copy.
    _parameters = parameters;
    MarketplaceOfferView::SetDataDiscount(_textDiscount.Get(), _discountBadge.Get(), parameters.DiscountText);
    if (engine::Text* t = _textPackName.Get()) t->SetText(parameters.Title);
    if (engine::Text* t = _textPrice.Get()) t->SetText(parameters.Cost + " " + parameters.UnitCost);
    // The sprite is set even when it is null, unlike on the detail panel, which then keeps its
    // former image.
    if (engine::Image* i = _imagePack.Get()) i->SetSprite(parameters.Image);
    // Refilling a card replaces its market link. Without this removal, a card filled twice for one
    // market would report each click twice.
    if (_market) OnPurchasePackItemButtonPressed.RemoveAll(_market);
    _market = market;
    if (market)
        OnPurchasePackItemButtonPressed += engine::Bind(
            market, [market](const MarketplacePackItemParameters& p) { market->DoPackItemButtonClicked(p); });
}

}  // namespace meta
