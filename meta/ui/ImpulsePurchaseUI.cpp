#include "meta/ui/ImpulsePurchaseUI.h"

#include <cmath>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace meta {

ImpulsePurchaseUI* ImpulsePurchaseUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ImpulsePurchaseUI", {0, 0, 0, 0.7f});
    auto* panel = root->AddComponent<ImpulsePurchaseUI>();
    engine::Transform* t = root->GetTransform();
    panel->_exchangeLayout = core::PanelLayout::Box(t, "ExchangeLayout", {0, 0}, {700, 900});
    panel->_paidLayout = core::PanelLayout::Box(t, "PaidLayout", {0, 0}, {700, 900});
    panel->_collectible = core::PanelLayout::Label(t, "Collectible", "", "", 48, {0, 380}, {700, 80});
    panel->_message = core::PanelLayout::Label(t, "Message", "", "", 36, {0, 260}, {700, 140});
    panel->_countdown = core::PanelLayout::Label(t, "Countdown", "", "", 40, {0, 140}, {300, 60});
    panel->_price = core::PanelLayout::Label(t, "Price", "", "", 40, {0, -200}, {500, 60});
    panel->_spendablesRoot = core::PanelLayout::Box(t, "Spendables", {0, -20}, {700, 160})->GetTransform();
    panel->_purchaseButton = core::PanelLayout::AddButton(t, "ButtonPurchase", "", "", {0, -340});
    panel->_buttonTitle = panel->_purchaseButton.Get()->GetComponentInChildren<engine::Text>(true);
    panel->_closeButton = core::PanelLayout::AddButton(t, "ButtonClose", "", "X", {300, 420}, {90, 90});
    return panel;
}

void ImpulsePurchaseUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _purchaseButton.Get()) b->onClick += engine::Bind(this, &ImpulsePurchaseUI::DoPurchaseButton);
    if (engine::Button* b = _closeButton.Get()) b->onClick += engine::Bind(this, &ImpulsePurchaseUI::DoCloseButton);
}

void ImpulsePurchaseUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _purchaseButton.Get()) b->onClick -= engine::Bind(this, &ImpulsePurchaseUI::DoPurchaseButton);
    if (engine::Button* b = _closeButton.Get()) b->onClick -= engine::Bind(this, &ImpulsePurchaseUI::DoCloseButton);
    _counting = false;
}

void ImpulsePurchaseUI::AddDataCollectible(const std::string& name) {
    _collectibleName = name;
    if (engine::Text* t = _collectible.Get()) t->SetText(name);
}

void ImpulsePurchaseUI::AddDataExchange(ImpulsePurchaseUIPanelParameters parameters) {
    AddData(std::move(parameters), true);
}

void ImpulsePurchaseUI::AddDataMagicPouch(ImpulsePurchaseUIPanelParameters parameters) {
    AddData(std::move(parameters), false);
}

void ImpulsePurchaseUI::AddData(ImpulsePurchaseUIPanelParameters parameters, bool isCoinExchange) {
    _parameters = std::move(parameters);
    _isCoinExchange = isCoinExchange;
    if (engine::SceneObject* o = _exchangeLayout.Get()) o->SetActive(isCoinExchange);
    if (engine::SceneObject* o = _paidLayout.Get()) o->SetActive(!isCoinExchange);
    if (engine::Text* t = _message.Get()) t->SetText(_parameters.Message);
    if (engine::Text* t = _price.Get()) t->SetText(_parameters.Price);
    if (engine::Text* t = _buttonTitle.Get()) t->SetText(_parameters.PurchaseButtonTitle);
    if (engine::Transform* root = _spendablesRoot.Get()) {
        for (engine::Transform* child : std::vector<engine::Transform*>(root->Children())) engine::Destroy(child->GetSceneObject());
        float x = -static_cast<float>(_parameters.Spendables.size() - 1) * 80.0f;
        for (const auto& [sprite, count] : _parameters.Spendables) {
            engine::SceneObject* o = core::PanelLayout::Box(root, "Spendable", {x, 0}, {120, 120});
            core::PanelLayout::AddImage(o, engine::Color::White(), false)->SetSprite(sprite);
            core::PanelLayout::Label(o->GetTransform(), "Count", "", "x" + std::to_string(count), 30, {0, -80}, {120, 40});
            x += 160.0f;
        }
    }
    _remaining = _parameters.SecondsToPurchase;
    WriteCountdown();
}

void ImpulsePurchaseUI::Show() {
    core::TweenFadeUI::Show();
    _remaining = _parameters.SecondsToPurchase;
    _counting = true;
    WriteCountdown();
}

void ImpulsePurchaseUI::Hide() {
    _counting = false;
    core::TweenFadeUI::Hide();
}

void ImpulsePurchaseUI::WriteCountdown() {
    if (engine::Text* t = _countdown.Get())
        t->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, _remaining)))));
}

void ImpulsePurchaseUI::EachFrame() {
    if (!_counting) return;
    _remaining -= engine::Engine::Current().UnscaledDeltaTime();
    WriteCountdown();
    if (_remaining > 0) return;
    _remaining = 0;
    _counting = false;
    bool exchange = _isCoinExchange;
    engine::Ref<ImpulsePurchaseUI> self(this);
    if (OnPurchaseFailed) OnPurchaseFailed();
    if (self && OnPurchaseDeniedCountdownExpired) OnPurchaseDeniedCountdownExpired(exchange);
    if (self) Hide();
}

void ImpulsePurchaseUI::DoPurchaseButton() {
    if (!IsVisible()) return;
    _counting = false;
    engine::Ref<ImpulsePurchaseUI> self(this);
    // A copy: the handler may give the panel new data.
    engine::Delegate<void(bool)> selected = _parameters.OnPurchaseButtonSelected;
    if (selected) selected(_isCoinExchange);
    if (self) Hide();
}

void ImpulsePurchaseUI::DoCloseButton() {
    if (!IsVisible()) return;
    _counting = false;
    bool exchange = _isCoinExchange;
    float remaining = _remaining;
    engine::Ref<ImpulsePurchaseUI> self(this);
    if (OnPurchaseFailed) OnPurchaseFailed();
    if (self && OnPurchaseDeniedExplicit) OnPurchaseDeniedExplicit(exchange, remaining);
    if (self) Hide();
}

}  // namespace meta
