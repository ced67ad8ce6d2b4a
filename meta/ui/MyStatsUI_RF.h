/*
 * Declares a fading panel that shows one of two pages, picked by a tab, and passes user actions on
 * through delegates. Widgets and both pages are held as `engine::Ref`, while the leaderboard's
 * parameters and the current tab are plain values of the panel. The owner fills `lbParameters` and
 * assigns the delegates it cares about, then shows the panel; the parameters are handed on at that
 * moment, so they must be complete by then.
 */
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "meta/ui/ChallengesTabSubpanelUI.h"
#include "meta/ui/ChallengesUI.h"
#include "meta/ui/LeaderboardPageUI.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// The player's stats: a leaderboard tab and a challenges tab, the coin count, a back button.
// The tab buttons switch the tab and report it; `SelectChallengesTab` / `SelectLeaderboardTab`
// only switch.
class MyStatsUI_RF : public core::TweenFadeUI {
public:
    // `Leaderboard` is also the initial value of `_tab`, so `CurrentTab` reports it until a first
    // switch.
    enum class Tab { Leaderboard, Challenges };

    static MyStatsUI_RF* Create(engine::Transform* parent);

    engine::Ref<LeaderboardPageUI> leaderboard;
    LeaderboardPageUI::Parameters lbParameters;

    // Callback fields.
    engine::Delegate<void(const std::string&)> OnLeaderboardProfileSelected;
    engine::Delegate<void()> OnLeaderboardsTabSelected;
    engine::Delegate<void()> OnChallengesTabSelected;
    // Kept apart from the hardware delegate below, so a listener can tell the two ways out from
    // each other.
    engine::Delegate<void()> OnPanelExitBackButtonSelected;
    engine::Delegate<void()> OnPanelExitBackHardwareSelected;
    engine::Delegate<void()> OnCoinsButtonSelected;

    // Subscribes the buttons and the leaderboard's profile event.
    void Setup() override;
    void Cleanup() override;
    // Hands `lbParameters` to the leaderboard before fading in.
    void ShowTween(Callback callback = {}) override;
    void SetCoinCount(int coins);
    void RefreshChallenges(const std::vector<ChallengesTabSubpanelUI::ChallengeParameters>& challenges);
    void SelectChallengesTab();
    void SelectLeaderboardTab();
    Tab CurrentTab() const { return _tab; }
    // Returns a list by value, so a list kept by the caller does not follow a later
    // `RefreshChallenges`.
    std::vector<ChallengesTabSubpanelUI*> Challenges() const;
    std::string CoinsText() const;

    void DoClickHardwareBackButton() override;

    // This getter and the three below pass on what the reference holds, which can be null, so test
    // the result before use.
    engine::Button* LeaderboardTabButton() const { return _leaderboardTab.Get(); }
    engine::Button* ChallengesTabButton() const { return _challengesTab.Get(); }
    engine::Button* BackButton() const { return _backButton.Get(); }
    engine::Button* CoinsButton() const { return _coinsButton.Get(); }

private:
    void SetTab(Tab tab);
    void DoLeaderboardTab();
    void DoChallengesTab();
    void DoBack();
    void DoCoins();
    void DoProfile(const std::string& userId);

    Tab _tab = Tab::Leaderboard;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::SceneObject> _challengesPage;
    engine::Ref<engine::Transform> _challengesRoot;
    engine::Ref<ChallengesUI> _challengesUI;
    engine::Ref<engine::Button> _leaderboardTab;
    engine::Ref<engine::Button> _challengesTab;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _coinsButton;
};

}  // namespace meta
