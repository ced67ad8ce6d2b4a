/*
 * Shows queued rewards one after another, each as a message and a row of icons. Setup creates the
 * queue, AddData fills it, and Show, the advance button and the hardware back button each take the
 * next entry; when none is left the panel hides. Show also starts a single timed hide, which
 * advancing to a further reward does not restart.
 */
#include "meta/ui/ImpulsePurchaseRewardUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

ImpulsePurchaseRewardUI* ImpulsePurchaseRewardUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ImpulsePurchaseRewardUI", {0, 0, 0, 0.6f});
    auto* panel = root->AddComponent<ImpulsePurchaseRewardUI>();
    engine::Transform* t = root->GetTransform();
    panel->_textMessage = core::PanelLayout::Label(t, "TextMessage", "", "", 40, {0, 200}, {620, 120});
    panel->_spendablesContainer =
        MarketplaceOfferView::LayoutBox(t, "Spendables", {0, 0}, {600, 130}, true, 10);
    SpendableIconUI* icon = SpendableIconUI::Create(t, 110);
    icon->GetSceneObject()->SetActive(false);
    panel->_spendableIconTemplate = icon;
    panel->_buttonAdvance = core::PanelLayout::AddButton(t, "ButtonAdvance", "", "", {0, -250}, {420, 110});
    return panel;
}

void ImpulsePurchaseRewardUI::Setup() {
    core::TweenFadeUI::Setup();
    // Starts with an empty queue, so rewards left over from an earlier Setup are dropped.
    _queue.emplace();
    if (engine::Button* b = _buttonAdvance.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &ImpulsePurchaseRewardUI::DoButtonAdvanceSelected));
}

void ImpulsePurchaseRewardUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    CancelScheduledHide();
    if (engine::Button* b = _buttonAdvance.Get()) b->onClick.Clear();
}

void ImpulsePurchaseRewardUI::AddData(ImpulsePurchaseRewardUIPanelParamaters data) {
    if (!_queue) {
        engine::Debug::LogError("ImpulsePurchaseRewardUI - a reward was added before the panel was set up");
        return;
    }
    _queue->push_back(std::move(data));
}

void ImpulsePurchaseRewardUI::Show() {
    core::TweenFadeUI::Show();
    MarketplaceOfferView::DestroyChildren(_spendablesContainer.Get());
    CancelScheduledHide();
    DequeueNextData();
    // DequeueNextData hides the panel when the queue is empty; without this test a hide would then
    // be scheduled for a panel that is already hidden.
    if (!IsVisible()) return;
    _scheduledHide =
        engine::Tween::DelayedCall(_disappearTime, engine::Bind(this, &ImpulsePurchaseRewardUI::Hide),
                                   /*ignoreTimeScale=*/false);
    _scheduledHide->SetTarget(this);
}

void ImpulsePurchaseRewardUI::Hide() {
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    CancelScheduledHide();
}

void ImpulsePurchaseRewardUI::DoClickHardwareBackButton() {
    DequeueNextData();
}

void ImpulsePurchaseRewardUI::DoButtonAdvanceSelected() {
    DequeueNextData();
}

// May be called with nothing scheduled, as Show, Hide and Cleanup do; dropping the pointer keeps a
// second call from killing the same tween again.
void ImpulsePurchaseRewardUI::CancelScheduledHide() {
    if (_scheduledHide) _scheduledHide->Kill();
    _scheduledHide = nullptr;
}

void ImpulsePurchaseRewardUI::DequeueNextData() {
    if (!_queue || _queue->empty()) {
        Hide();
        return;
    }
    _shown = std::move(_queue->front());
    _queue->pop_front();
    if (engine::Text* t = _textMessage.Get()) t->SetText(_shown.Message);
    // Needed here as well as in Show: advancing comes straight to this method, and the previous
    // reward's icons would otherwise stay beside the new ones.
    MarketplaceOfferView::DestroyChildren(_spendablesContainer.Get());
    SpendableIconUI* templ = _spendableIconTemplate.Get();
    engine::Transform* container = _spendablesContainer.Get();
    if (!templ || !container) return;
    // The order of the list is the order of the icons. A count of 3 is passed on as 3, while a
    // count of 1 or less becomes -1.
    for (const auto& [sprite, count] : _shown.SpendablesEarned) {
        SpendableIconUI* icon = engine::Instantiate(*templ, container, false);
        if (!icon) continue;
        icon->GetSceneObject()->SetActive(true);
        // A single one shows no number.
        icon->Init(sprite, true, count >= 2 ? count : -1);
    }
}

}  // namespace meta
