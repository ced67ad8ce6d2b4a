#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Delegate.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
namespace session {
class DataCollectible;
}

namespace meta {

// The leaderboard tab of the stats panel: shown collapsed or expanded; a press on a row's
// profile raises `OnProfileClicked` with that user's id.
class LeaderboardPageUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::string AuthToken;
        std::string BaseUrl;
        std::string GameId;
        bool ShowPublicLeaderboards = false;
        std::vector<std::shared_ptr<session::DataCollectible>> CollectiblesData;
        std::string LocalUsername;
        std::string LocalProfileURL;
    };

    static LeaderboardPageUI* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _nextButton;

    engine::Delegate<void()> OnNextButtonClicked;
    engine::Delegate<void(const std::string&)> OnProfileClicked;
    engine::Delegate<void()> OnLeaderboardExpanded;
    engine::Delegate<void()> OnLeaderbordCollapsed;

    void Setup() override;
    void Cleanup() override;
    void Init(const Parameters& parameters) { _parameters = parameters; }
    const Parameters& GetParameters() const { return _parameters; }

    // Raises the matching event on a change only.
    void SetExpanded(bool expanded);
    bool IsExpanded() const { return _expanded; }
    // A row's profile was pressed.
    void DoProfileClicked(const std::string& userId);

private:
    void DoNextButtonClicked();

    Parameters _parameters;
    bool _expanded = false;
};

}  // namespace meta
