#pragma once
#include <optional>

#include "engine/compat/DateTime.h"
#include "host/analytics/AnalyticsContext.h"
#include "meta/ui/MyStatsUI_RF.h"

namespace meta {

// The stats screen of one game: the base screen plus that game's tapped-button events (screen
// "ranking") and its time spent on the rankings, measured from the last showing of the
// leaderboard to the on-screen back button. `Tapped` and `Spent` are the game's event records.
template <class Tapped, class Spent>
class MyStatsUIVariant : public MyStatsUI_RF {
public:
    void ShowLeaderboard() override {
        MyStatsUI_RF::ShowLeaderboard();
        _rankingsShownAt = host::AnalyticsContext::UtcNow();
    }
    // Reported also when the tab already was the current one.
    void SelectLeaderboardTab() override {
        MyStatsUI_RF::SelectLeaderboardTab();
        SendTappedButton("leaderboard");
    }
    void SelectChallengesTab() override {
        MyStatsUI_RF::SelectChallengesTab();
        SendTappedButton("challenges");
    }
    void DoSelectCoinsButton() override {
        MyStatsUI_RF::DoSelectCoinsButton();
        SendTappedButton("coins");
    }
    void OnBackButtonSelected() override {
        MyStatsUI_RF::OnBackButtonSelected();
        SendTimeSpentInRankings();
        SendTappedButton("back");
    }
    void DoClickHardwareBackButton() override {
        MyStatsUI_RF::DoClickHardwareBackButton();
        SendTappedButton("back");
    }

protected:
    std::optional<engine::compat::DateTime> _rankingsShownAt;

private:
    // Defined, and made for each game's records, in MyStatsUIVariant.cpp (it pulls in the writer).
    void SendTappedButton(const char* button);
    // Nothing to measure before the rankings were first shown.
    void SendTimeSpentInRankings();
};

}  // namespace meta
