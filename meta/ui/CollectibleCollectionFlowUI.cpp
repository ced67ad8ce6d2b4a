#include "meta/ui/CollectibleCollectionFlowUI.h"

#include "backend/payloads/AchievementBadge.h"
#include "core/ui/panels/PanelLayout.h"
#include "session/data/DataCollectible.h"

namespace meta {

CollectibleCollectionFlowUI* CollectibleCollectionFlowUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "CollectibleCollectionFlowUI", {0, 0, 0, 0.85f});
    auto* panel = root->AddComponent<CollectibleCollectionFlowUI>();
    panel->BuildPages();
    return panel;
}

void CollectibleCollectionFlowUI::BuildPages() {
    engine::Transform* t = GetTransform();
    _title = core::PanelLayout::Label(t, "Title", "", "", 56, {0, 500}, {900, 120});
    _badges = core::PanelLayout::Label(t, "Badges", "", "", 36, {0, 0}, {900, 400});
    _continue = core::PanelLayout::AddButton(t, "ButtonContinue", "BUTTON_CONTINUE", "continue", {0, -700});
}

void CollectibleCollectionFlowUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _continue.Get()) b->onClick += engine::Bind(this, &CollectibleCollectionFlowUI::DoContinue);
}

void CollectibleCollectionFlowUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _continue.Get()) b->onClick -= engine::Bind(this, &CollectibleCollectionFlowUI::DoContinue);
}

void CollectibleCollectionFlowUI::Init(const Parameters& parameters) {
    _parameters = parameters;
    if (engine::Text* title = _title.Get())
        title->SetText(parameters.Collectible ? parameters.Collectible->GetItemDisplayName() : std::string());
    if (engine::Text* badges = _badges.Get()) {
        std::string names;
        for (const auto& badge : parameters.Badges) {
            if (!badge) continue;
            if (!names.empty()) names += "\n";
            names += badge->Name();
        }
        badges->SetText(names);
    }
}

void CollectibleCollectionFlowUI::DoContinue() {
    if (!IsVisible()) return;
    if (OnFlowCompleted) OnFlowCompleted();
}

}  // namespace meta
