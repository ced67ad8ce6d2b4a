#include "meta/ui/ImpulsePurchaseRewardUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meta {

ImpulsePurchaseRewardUI* ImpulsePurchaseRewardUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ImpulsePurchaseRewardUI", {0, 0, 0, 0.6f});
    auto* panel = root->AddComponent<ImpulsePurchaseRewardUI>();
    panel->_message = core::PanelLayout::Label(root->GetTransform(), "Message", "", "", 44, {0, 200}, {800, 160});
    panel->_spendablesRoot = core::PanelLayout::Box(root->GetTransform(), "Spendables", {0, -60}, {800, 200})->GetTransform();
    return panel;
}

void ImpulsePurchaseRewardUI::Setup() { core::TweenFadeUI::Setup(); }

void ImpulsePurchaseRewardUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    _queue.clear();
    if (IsAlive()) StopAllRoutines();
}

void ImpulsePurchaseRewardUI::AddData(ImpulsePurchaseRewardUIPanelParamaters data) {
    _queue.push_back(std::move(data));
}

void ImpulsePurchaseRewardUI::Show() {
    if (_queue.empty()) {
        engine::Debug::LogWarning("ImpulsePurchaseRewardUI: Show without queued data; skipped");
        return;
    }
    _shown = std::move(_queue.front());
    _queue.pop_front();
    if (engine::Text* t = _message.Get()) t->SetText(_shown.Message);
    if (engine::Transform* root = _spendablesRoot.Get()) {
        for (engine::Transform* child : std::vector<engine::Transform*>(root->Children())) engine::Destroy(child->GetSceneObject());
        float x = -static_cast<float>(_shown.SpendablesEarned.size() - 1) * 80.0f;
        for (const auto& [sprite, count] : _shown.SpendablesEarned) {
            engine::SceneObject* o = core::PanelLayout::Box(root, "Spendable", {x, 0}, {140, 140});
            core::PanelLayout::AddImage(o, engine::Color::White(), false)->SetSprite(sprite);
            core::PanelLayout::Label(o->GetTransform(), "Count", "", "x" + std::to_string(count), 32, {0, -90}, {140, 40});
            x += 160.0f;
        }
    }
    core::TweenFadeUI::Show();
    StopAllRoutines();
    StartRoutine(HideAfter(displaySeconds));
}

void ImpulsePurchaseRewardUI::Hide() {
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    StopAllRoutines();
}

engine::Routine ImpulsePurchaseRewardUI::HideAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    HideTween();
}

}  // namespace meta
