/*
 * Presents a timed offer in one of two modes, coin exchange or magic pouch, and reports how it
 * ended. The owner fills it through AddDataExchange or AddDataMagicPouch before Show, because Show
 * starts the countdown from the seconds stored by that fill. The purchase button, the close button
 * and the end of the countdown each call their own handlers and then hide the panel. The mode
 * chosen by the fill is passed to the handlers that take it, so the owner can tell the two offers
 * apart.
 */
#include "meta/ui/ImpulsePurchaseUI.h"

#include <algorithm>

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/NumberFormat.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

ImpulsePurchaseUI* ImpulsePurchaseUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ImpulsePurchaseUI", {0, 0, 0, 0.6f});
    auto* panel = root->AddComponent<ImpulsePurchaseUI>();
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* border = core::PanelLayout::Box(t, "Border", {0, 0}, {680, 1000});
    panel->_imageBorder = core::PanelLayout::AddImage(border, panel->_exchangeColor, false);
    panel->_textName = core::PanelLayout::Label(t, "TextName", "", "", 40, {0, 430}, {620, 60});
    panel->_textMessage = core::PanelLayout::Label(t, "TextMessage", "", "", 30, {0, 330}, {620, 120});
    panel->_requiredSpendablesContainer =
        MarketplaceOfferView::LayoutBox(t, "RequiredSpendables", {0, 190}, {600, 130}, true, 10);
    engine::SceneObject* exchange = core::PanelLayout::FullScreen(t, "CoinExchange");
    panel->_coinExchangePanel = exchange;
    panel->_exchangeMissingContainer = MarketplaceOfferView::LayoutBox(
        exchange->GetTransform(), "MissingSpendables", {0, 30}, {600, 130}, true, 10);
    engine::SceneObject* pouch = core::PanelLayout::FullScreen(t, "MagicPouch");
    panel->_magicPouchPanel = pouch;
    panel->_magicPouchMissingContainer = MarketplaceOfferView::LayoutBox(
        pouch->GetTransform(), "MissingSpendables", {0, 30}, {600, 130}, true, 10);
    // Exchange is the starting look: the border has its color and its panel stays active, until a
    // fill picks the mode.
    pouch->SetActive(false);
    panel->_textPrice = core::PanelLayout::Label(t, "TextPrice", "", "", 34, {0, -120}, {620, 50});
    panel->_textTimeLeft = core::PanelLayout::Label(t, "TextTimeLeft", "", "", 34, {0, -200}, {200, 50});
    engine::SceneObject* fill = core::PanelLayout::Box(t, "CountdownFill", {0, -250}, {500, 20});
    panel->_imageCountdownFill = core::PanelLayout::AddImage(fill, {0.3f, 0.85f, 0.4f, 1}, false);
    panel->_buttonPurchase = core::PanelLayout::AddButton(t, "ButtonPurchase", "", "", {0, -360}, {420, 110});
    // The button's title is a child of the button, so it is looked up here and kept for
    // SetBaseData to write.
    if (engine::Button* b = panel->_buttonPurchase.Get())
        panel->_textPurchaseButtonTitle = b->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    panel->_buttonClose = core::PanelLayout::AddButton(t, "ButtonClose", "", "X", {280, 450}, {90, 90});
    SpendableIconUI* icon = SpendableIconUI::Create(t, 110);
    icon->GetSceneObject()->SetActive(false);
    panel->_spendableIconTemplate = icon;
    panel->_countdown = root->AddComponent<ImpulsePurchaseCountdownUI>();
    return panel;
}

void ImpulsePurchaseUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _buttonPurchase.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &ImpulsePurchaseUI::DoButtonPurchaseSelected));
    if (engine::Button* b = _buttonClose.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &ImpulsePurchaseUI::DoCloseButtonSelected));
}

void ImpulsePurchaseUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _buttonPurchase.Get()) b->onClick.Clear();
    if (engine::Button* b = _buttonClose.Get()) b->onClick.Clear();
}

// The base goes first because the countdown is a routine on this same object. An offer must be
// filled before this: with _countdownTime still 0 the countdown completes at once, reports the
// failure and the expiry, and hides the panel.
void ImpulsePurchaseUI::Show() {
    core::TweenFadeUI::Show();
    if (ImpulsePurchaseCountdownUI* countdown = _countdown.Get())
        countdown->SetCountdown(_countdownTime, engine::Bind(this, &ImpulsePurchaseUI::DoCountdownUpdate),
                                engine::Bind(this, &ImpulsePurchaseUI::DoCountdownCompleted));
}

// May come before or after the fill, since SetBaseData keeps this name when the new parameters
// bring none. The name label is written here and not by the fill.
void ImpulsePurchaseUI::AddDataCollectible(const std::string& collectibleName) {
    _parameters.CollectibleName = collectibleName;
    if (engine::Text* t = _textName.Get()) t->SetText(collectibleName);
}

void ImpulsePurchaseUI::AddDataExchange(ImpulsePurchaseUIPanelParameters parameters) {
    if (engine::SceneObject* o = _coinExchangePanel.Get()) o->SetActive(true);
    if (engine::SceneObject* o = _magicPouchPanel.Get()) o->SetActive(false);
    if (engine::Image* i = _imageBorder.Get()) i->SetColor(_exchangeColor);
    _isCoinExchange = true;
    // Copied before the move below, because the icons are made after SetBaseData has taken the
    // parameters.
    auto spendables = parameters.Spendables;
    SetBaseData(std::move(parameters));
    FillSpendablesContainers(_exchangeMissingContainer.Get(), spendables);
}

// The counterpart of AddDataExchange: it swaps the two panels, the border color and the mode flag,
// and sends the second row of icons to the pouch's own container.
void ImpulsePurchaseUI::AddDataMagicPouch(ImpulsePurchaseUIPanelParameters parameters) {
    if (engine::SceneObject* o = _magicPouchPanel.Get()) o->SetActive(true);
    if (engine::SceneObject* o = _coinExchangePanel.Get()) o->SetActive(false);
    if (engine::Image* i = _imageBorder.Get()) i->SetColor(_purchaseColor);
    _isCoinExchange = false;
    auto spendables = parameters.Spendables;
    SetBaseData(std::move(parameters));
    FillSpendablesContainers(_magicPouchMissingContainer.Get(), spendables);
}

void ImpulsePurchaseUI::SetBaseData(ImpulsePurchaseUIPanelParameters parameters) {
    if (engine::Text* t = _textMessage.Get()) t->SetText(parameters.Message);
    if (engine::Text* t = _textPrice.Get()) t->SetText(parameters.Price);
    if (engine::Text* t = _textPurchaseButtonTitle.Get()) t->SetText(parameters.PurchaseButtonTitle);
    // Used twice: Show starts the countdown from it, and DoCountdownUpdate divides by it for the
    // fill bar.
    _countdownTime = parameters.SecondsToPurchase;
    // The name came separately and stays.
    if (parameters.CollectibleName.empty()) parameters.CollectibleName = _parameters.CollectibleName;
    // Moved last, after the lines above have read their fields.
    _parameters = std::move(parameters);
}

// Destroys the icons through the kept references. _missingIcons serves both modes, so a change of
// mode also removes the icons made in the other mode's container.
void ImpulsePurchaseUI::ClearSpendablesLists() {
    for (auto& icon : _requiredIcons)
        if (engine::SceneObject* o = icon.Get()) engine::Destroy(o);
    for (auto& icon : _missingIcons)
        if (engine::SceneObject* o = icon.Get()) engine::Destroy(o);
    _requiredIcons.clear();
    _missingIcons.clear();
}

void ImpulsePurchaseUI::FillSpendablesContainers(
    engine::Transform* missingContainer,
    const std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>>& spendables) {
    // Done before the template is checked, so the old offer's icons go even when no new ones can
    // be made.
    ClearSpendablesLists();
    SpendableIconUI* templ = _spendableIconTemplate.Get();
    if (!templ) return;
    auto make = [templ](engine::Transform* container, const std::shared_ptr<engine::Sprite>& sprite,
                        int count, std::vector<engine::Ref<engine::SceneObject>>& list) {
        if (!container) return;
        SpendableIconUI* icon = engine::Instantiate(*templ, container, false);
        if (!icon) return;
        icon->GetSceneObject()->SetActive(true);
        icon->Init(sprite, false, count);
        list.emplace_back(icon->GetSceneObject());
    };
    // Each entry gives two icons with the same count, one in the required row and one in the
    // mode's own row. Two entries with counts 5 and 2 thus give four icons; a null container
    // leaves out just its own row.
    for (const auto& [sprite, count] : spendables) {
        make(_requiredSpendablesContainer.Get(), sprite, count, _requiredIcons);
        make(missingContainer, sprite, count, _missingIcons);
    }
}

void ImpulsePurchaseUI::DoCountdownUpdate(float secondsLeft) {
    // Kept unclamped, so SecondsLeft() can be a little below 0 after the last step, while the
    // label and the bar use the clamped value.
    _secondsLeft = secondsLeft;
    // The last step may land a little below 0; it reads as 0 ("0", never "-0").
    const float shown = std::max(0.0f, secondsLeft);
    if (engine::Text* t = _textTimeLeft.Get()) t->SetText(engine::compat::ToString(shown, "F0"));
    // With 10 seconds in total and 2.5 left the bar gets 0.25. A total of 0 gives an empty bar
    // instead of a division by zero.
    if (engine::Image* i = _imageCountdownFill.Get())
        i->SetFillAmount(_countdownTime > 0 ? shown / _countdownTime : 0);
}

// The general failure goes out first, then the reason with the mode, and the panel hides last.
// DoCloseButtonSelected keeps the same order.
void ImpulsePurchaseUI::DoCountdownCompleted() {
    if (OnPurchaseFailed) OnPurchaseFailed();
    if (OnPurchaseDeniedCountdownExpired) OnPurchaseDeniedCountdownExpired(_isCoinExchange);
    Hide();
}

void ImpulsePurchaseUI::DoButtonPurchaseSelected() {
    // Called through a copy, since the handler may fill a new offer and so replace _parameters
    // along with the stored delegate.
    if (engine::Delegate<void(bool)> selected = _parameters.OnPurchaseButtonSelected)
        selected(_isCoinExchange);
    Hide();
}

void ImpulsePurchaseUI::DoCloseButtonSelected() {
    if (OnPurchaseFailed) OnPurchaseFailed();
    // Passes the time of the last countdown step: closing a 10 second offer after about 4 seconds
    // reports about 6.
    if (OnPurchaseDeniedExplicit) OnPurchaseDeniedExplicit(_isCoinExchange, _secondsLeft);
    Hide();
}

}  // namespace meta
