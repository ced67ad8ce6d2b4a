#include "meta/ui/LeaderboardPageUI.h"

namespace meta {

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
