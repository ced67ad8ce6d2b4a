#include "meta/ui/LeaderboardPageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace meta {

LeaderboardPageUI* LeaderboardPageUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "LeaderboardPageUI", engine::Color::Clear());
    auto* page = root->AddComponent<LeaderboardPageUI>();
    page->_nextButton = core::PanelLayout::AddButton(root->GetTransform(), "ButtonNext", "BUTTON_NEXT", "next", {0, -700});
    return page;
}

void LeaderboardPageUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _nextButton.Get()) b->onClick += engine::Bind(this, &LeaderboardPageUI::DoNextButtonClicked);
}

void LeaderboardPageUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _nextButton.Get()) b->onClick -= engine::Bind(this, &LeaderboardPageUI::DoNextButtonClicked);
}

void LeaderboardPageUI::DoNextButtonClicked() {
    if (OnNextButtonClicked) OnNextButtonClicked();
}

void LeaderboardPageUI::SetExpanded(bool expanded) {
    if (expanded == _expanded) return;
    _expanded = expanded;
    if (expanded) {
        if (OnLeaderboardExpanded) OnLeaderboardExpanded();
    } else if (OnLeaderbordCollapsed) {
        OnLeaderbordCollapsed();
    }
}

void LeaderboardPageUI::DoProfileClicked(const std::string& userId) {
    if (OnProfileClicked) OnProfileClicked(userId);
}

}  // namespace meta
