#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "meta/ui/LeaderboardPageUserUI.h"

namespace backend {
struct PayloadLeaderboard;
}
namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace session {
class DataCollectible;
}

namespace meta {

class LeaderboardPageTop10;

// One challenge leaderboard of a game: the local player's row and the top-10 block. The page
// fetches nothing; its owner fills it through `Init` and listens to its events.
class LeaderboardPageUI : public core::TweenFadeUI {
public:
    // One user as the page shows it. An empty `ID` or `ProfilePicUrl` means none.
    struct LeaderboardUser {
        std::string Name;
        std::string ID;
        int Rank = 0;  // 1-based; 0 when unknown
        int LBValue = 0;
        std::string ProfilePicUrl;
    };

    // What the owner hands to the my-stats screen.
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

    engine::Ref<LeaderboardPageUserUI> _localUser;
    engine::Ref<LeaderboardPageTop10> _top10;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Image> _figuresBorder;
    std::shared_ptr<engine::Sprite> _collectibleIcon;
    engine::Color _keyColor = engine::Color::White();
    engine::Ref<engine::Text> _localRankText;

    engine::Delegate<void()> OnNextButtonClicked;
    engine::Delegate<void(const std::string& userId)> OnProfileClicked;
    engine::Delegate<void(const std::string& challengeId)> OnLeaderboardExpanded;
    engine::Delegate<void(const std::string& challengeId)> OnLeaderbordCollapsed;

    void Setup() override;
    void Cleanup() override;
    void Init(const std::string& leaderboardTitle, const std::string& challengeID, const LeaderboardUser& user,
              const std::vector<LeaderboardUser>& topUsers);

    // The row of `username` (matched exactly), or "you" at rank 0 when the board lacks it.
    static LeaderboardUser GetUserForLeaderboard(const backend::PayloadLeaderboard& payload,
                                                 const std::string& username);
    // Every row of the board, in order, ranked from 1.
    static std::vector<LeaderboardUser> GetTopUsersForLeaderboard(const backend::PayloadLeaderboard& payload);
    // The stand-in of an empty place: name "-", no id, rank 0, value 0, no picture.
    static LeaderboardUser GetDefaultLeaderboardUserData();
    // What a row shows of `user`, with the page's icon and colour.
    static LeaderboardPageUserUI::Parameters RowParameters(const LeaderboardUser& user,
                                                           std::shared_ptr<engine::Sprite> icon,
                                                           const engine::Color& color);

    void DoLocalUserClicked(const std::string& id);
    void DoProfileTop10Clicked(const std::string& id);
    void DoLeaderboardExpanded(const std::string& id);
    void DoLeaderboardCollapsed(const std::string& id);
    void DoNextButtonClicked();
};

}  // namespace meta
