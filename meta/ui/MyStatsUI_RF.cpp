#include "meta/ui/MyStatsUI_RF.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace meta {

MyStatsUI_RF* MyStatsUI_RF::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "MyStatsUI_RF", {0.08f, 0.08f, 0.12f, 0.97f});
    auto* panel = root->AddComponent<MyStatsUI_RF>();
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* board = core::PanelLayout::Box(t, "Leaderboard", {0, -60}, {700, 1000});
    panel->leaderboard = board->AddComponent<LeaderboardPageUI>();
    engine::SceneObject* challenges = core::PanelLayout::Box(t, "Challenges", {0, -60}, {700, 1000});
    challenges->SetActive(false);
    panel->_challengesPage = challenges;
    panel->_challengesRoot = challenges->GetTransform();
    panel->_challengesUI = ChallengesUI::Create(challenges->GetTransform());
    panel->_leaderboardTab = core::PanelLayout::AddButton(t, "TabLeaderboard", "", "", {-170, 520}, {320, 90});
    panel->_challengesTab = core::PanelLayout::AddButton(t, "TabChallenges", "", "", {170, 520}, {320, 90});
    panel->_backButton = core::PanelLayout::AddButton(t, "ButtonBack", "", "<", {-300, 620}, {100, 90});
    panel->_coinsButton = core::PanelLayout::AddButton(t, "ButtonCoins", "", "0", {250, 620}, {200, 90});
    panel->_coinsText = panel->_coinsButton.Get()->GetComponentInChildren<engine::Text>(true);
    return panel;
}

void MyStatsUI_RF::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _leaderboardTab.Get()) b->onClick += engine::Bind(this, &MyStatsUI_RF::DoLeaderboardTab);
    if (engine::Button* b = _challengesTab.Get()) b->onClick += engine::Bind(this, &MyStatsUI_RF::DoChallengesTab);
    if (engine::Button* b = _backButton.Get()) b->onClick += engine::Bind(this, &MyStatsUI_RF::DoBack);
    if (engine::Button* b = _coinsButton.Get()) b->onClick += engine::Bind(this, &MyStatsUI_RF::DoCoins);
    if (LeaderboardPageUI* lb = leaderboard.Get()) lb->OnProfileClicked += engine::Bind(this, &MyStatsUI_RF::DoProfile);
    if (ChallengesUI* panel = _challengesUI.Get()) panel->Setup();
    SetTab(_tab);
}

void MyStatsUI_RF::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _leaderboardTab.Get()) b->onClick -= engine::Bind(this, &MyStatsUI_RF::DoLeaderboardTab);
    if (engine::Button* b = _challengesTab.Get()) b->onClick -= engine::Bind(this, &MyStatsUI_RF::DoChallengesTab);
    if (engine::Button* b = _backButton.Get()) b->onClick -= engine::Bind(this, &MyStatsUI_RF::DoBack);
    if (engine::Button* b = _coinsButton.Get()) b->onClick -= engine::Bind(this, &MyStatsUI_RF::DoCoins);
    if (LeaderboardPageUI* lb = leaderboard.Get()) lb->OnProfileClicked -= engine::Bind(this, &MyStatsUI_RF::DoProfile);
    if (ChallengesUI* panel = _challengesUI.Get()) panel->Cleanup();
}

void MyStatsUI_RF::ShowTween(Callback callback) {
    if (LeaderboardPageUI* lb = leaderboard.Get()) lb->Init(lbParameters);
    core::TweenFadeUI::ShowTween(std::move(callback));
}

void MyStatsUI_RF::SetCoinCount(int coins) {
    if (engine::Text* t = _coinsText.Get()) t->SetText(std::to_string(coins));
}

std::string MyStatsUI_RF::CoinsText() const {
    engine::Text* t = _coinsText.Get();
    return t ? t->GetText() : std::string();
}

void MyStatsUI_RF::RefreshChallenges(const std::vector<ChallengesTabSubpanelUI::ChallengeParameters>& challenges) {
    if (ChallengesUI* panel = _challengesUI.Get()) panel->RefreshChallenges(challenges);
}

std::vector<ChallengesTabSubpanelUI*> MyStatsUI_RF::Challenges() const {
    ChallengesUI* panel = _challengesUI.Get();
    return panel ? panel->Cards() : std::vector<ChallengesTabSubpanelUI*>{};
}

void MyStatsUI_RF::SetTab(Tab tab) {
    _tab = tab;
    if (LeaderboardPageUI* lb = leaderboard.Get()) lb->GetSceneObject()->SetActive(tab == Tab::Leaderboard);
    if (engine::SceneObject* page = _challengesPage.Get()) page->SetActive(tab == Tab::Challenges);
    if (ChallengesUI* panel = _challengesUI.Get()) {
        if (tab == Tab::Challenges)
            panel->ShowTween();
        else
            panel->Hide();
    }
}

void MyStatsUI_RF::SelectChallengesTab() { SetTab(Tab::Challenges); }
void MyStatsUI_RF::SelectLeaderboardTab() { SetTab(Tab::Leaderboard); }

void MyStatsUI_RF::DoLeaderboardTab() {
    SetTab(Tab::Leaderboard);
    if (OnLeaderboardsTabSelected) OnLeaderboardsTabSelected();
}
void MyStatsUI_RF::DoChallengesTab() {
    SetTab(Tab::Challenges);
    if (OnChallengesTabSelected) OnChallengesTabSelected();
}
void MyStatsUI_RF::DoBack() {
    if (OnPanelExitBackButtonSelected) OnPanelExitBackButtonSelected();
}
void MyStatsUI_RF::DoClickHardwareBackButton() {
    if (OnPanelExitBackHardwareSelected) OnPanelExitBackHardwareSelected();
}
void MyStatsUI_RF::DoCoins() {
    if (OnCoinsButtonSelected) OnCoinsButtonSelected();
}
void MyStatsUI_RF::DoProfile(const std::string& userId) {
    if (OnLeaderboardProfileSelected) OnLeaderboardProfileSelected(userId);
}

}  // namespace meta
