#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "meta/ui/ChallengesTabSubpanelUI.h"
#include "meta/ui/ChallengesUI.h"
#include "meta/ui/LeaderboardPageUI.h"

namespace backend {
class IWebService;
class RequestLeaderboardDetail;
struct PayloadLeaderboard;
}  // namespace backend
namespace core {
class LoadingSpinnerUI;
}
namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
namespace host {
class IPlatformService;
class LocString;
}  // namespace host

namespace meta {

// A game's stats: a leaderboard tab, which requests the game's challenge leaderboard each time it
// is shown, and a challenges tab; the coin count, a coins button and a back button. The owner
// stores the leaderboard parameters (`InitLeaderboard`) and opens the panel on a tab.
class MyStatsUI_RF : public core::TweenFadeUI {
public:
    enum class SelectedTab { None = 0, Leaderboard = 1, Challenges = 2 };

    static MyStatsUI_RF* Create(engine::Transform* parent) { return CreateAs<MyStatsUI_RF>(parent); }

    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _coinsButton;  // optional
    engine::Ref<engine::Button> _challengesTabButton;
    engine::Ref<engine::Button> _leaderboardTabButton;
    engine::Ref<ChallengesUI> _challenges;
    engine::Ref<LeaderboardPageUI> _leaderboard;
    engine::Ref<core::LoadingSpinnerUI> _spinner;  // optional
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _challengesTabText;
    engine::Ref<engine::Image> _challengesTabUnderline;
    engine::Ref<engine::Text> _leaderboardTabText;
    engine::Ref<engine::Image> _leaderboardTabUnderline;

    engine::Delegate<void(const std::string& userId)> OnLeaderboardProfileSelected;
    engine::Delegate<void()> OnLeaderboardsTabSelected;
    engine::Delegate<void()> OnChallengesTabSelected;
    engine::Delegate<void()> OnPanelExitBackButtonSelected;
    engine::Delegate<void()> OnPanelExitBackHardwareSelected;
    engine::Delegate<void()> OnCoinsButtonSelected;

    void Setup() override;
    void Cleanup() override;
    void DoClickHardwareBackButton() override;

    virtual void Localize();
    virtual void SelectChallengesTab();
    virtual void SelectLeaderboardTab();
    virtual void ShowLeaderboard();
    virtual void DoSelectCoinsButton();
    virtual void OnBackButtonSelected();

    LeaderboardPageUI* Leaderboard() const { return _leaderboard.Get(); }
    ChallengesUI* Challenges() const { return _challenges.Get(); }

    void InitLeaderboard(const LeaderboardPageUI::Parameters& parameters) { _lbParameters = parameters; }
    LeaderboardPageUI::Parameters& LeaderboardParameters() { return _lbParameters; }
    void RefreshChallenges(const std::vector<ChallengesTabSubpanelUI::ChallengeParameters>& challenges);
    void SetCoinCount(int coins);
    void HideSpinner();
    void DoSelectLeaderboardProfile(const std::string& userId);

    SelectedTab CurrentTab() const { return _currentTab; }
    std::string CoinsText() const;
    engine::Button* LeaderboardTabButton() const { return _leaderboardTabButton.Get(); }
    engine::Button* ChallengesTabButton() const { return _challengesTabButton.Get(); }
    engine::Button* BackButton() const { return _backButton.Get(); }
    engine::Button* CoinsButton() const { return _coinsButton.Get(); }

protected:
    // Builds the laid-out panel with a `Panel` component (this class or a game's variant).
    template <class Panel>
    static Panel* CreateAs(engine::Transform* parent) {
        engine::SceneObject* root = core::PanelLayout::Panel(parent, "MyStatsUI_RF", {0.08f, 0.08f, 0.12f, 0.97f});
        Panel* panel = root->AddComponent<Panel>();
        panel->BuildLayout();
        return panel;
    }
    void BuildLayout();

    // The two localized titles; a variant replaces them in its `Localize`.
    void SetTitles(const std::string& leaderboardKey, const std::string& leaderboardEnglish,
                   const std::string& challengesKey, const std::string& challengesEnglish);
    // The app controller's platform service, through which analytics go out; null without either.
    static host::IPlatformService* AnalyticsPlatform();

    std::optional<engine::compat::DateTime> _challengesShownAt;
    std::optional<engine::compat::DateTime> _leaderboardShownAt;

private:
    using ReadyCallback = std::function<void()>;

    void ShowChallenges();
    void HideCurrentTab();
    void RequestLeaderboardOverview(ReadyCallback ready);
    void DoLeaderboardOverviewSuccess(std::shared_ptr<backend::PayloadLeaderboard> payload);
    void DoLeaderboardOverviewError(backend::IWebService* webService);
    void DoLeaderboardDataLoadComplete();
    void ReleaseRequest(bool dispose);
    void SendTimeSpentInChallengesAnalytic(const engine::compat::DateTime& start);
    void SendTimeSpentInLeaderboardAnalytic(const engine::compat::DateTime& start);
    void SendTimeSpent(const engine::compat::DateTime& start, const char* screen);

    // The request in flight and its ready callback belong to this instance: a clone starts
    // without them.
    struct PendingRequest {
        std::shared_ptr<backend::RequestLeaderboardDetail> request;
        ReadyCallback ready;
        PendingRequest() = default;
        PendingRequest(const PendingRequest&) {}
        PendingRequest& operator=(const PendingRequest&) { return *this; }
    };

    PendingRequest _pending;
    LeaderboardPageUI::Parameters _lbParameters;
    SelectedTab _currentTab = SelectedTab::None;
    std::shared_ptr<host::LocString> _leaderboardTitle;
    std::shared_ptr<host::LocString> _challengesTitle;
};

}  // namespace meta
