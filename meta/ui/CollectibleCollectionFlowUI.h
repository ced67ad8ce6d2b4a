#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/CollectionChallengeProgress.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "meta/ui/CollectibleCollectionBadgeAwardedPageUI.h"
#include "meta/ui/CollectibleCollectionBadgeInProgressPageUI.h"
#include "meta/ui/CollectibleCollectionCollectiblePageUI.h"
#include "meta/ui/LeaderboardPageUI.h"

namespace backend {
struct PayloadLeaderboard;
}
namespace engine {
class Sprite;
class Transform;
}  // namespace engine
namespace session {
class DataCollectible;
}

namespace meta {

// The pages the player sees after collecting an item, one after the other: the item, the
// leaderboard step (when the panel has a leaderboard page), then the awarded badges or, with
// none, the badge-in-progress page. Done on that last page raises `OnCompleted` once per `Init`;
// the owner hides the panel.
class CollectibleCollectionFlowUI : public core::TweenFadeUI {
public:
    using BadgeData = CollectibleCollectionBadgeData;

    struct Parameters {
        std::string UserName;
        std::string ProfileUrl;
        std::shared_ptr<session::DataCollectible> Collectible;
        std::optional<backend::CollectionChallengeProgress> Challenge;
        std::shared_ptr<backend::PayloadLeaderboard> Leaderboard;
        std::vector<BadgeData> Badges;
        bool IsPreview = false;
    };

    // The panel with its four pages (the leaderboard page included), hidden.
    static CollectibleCollectionFlowUI* Create(engine::Transform* parent);

    engine::Ref<CollectibleCollectionCollectiblePageUI> _collectiblePage;
    engine::Ref<LeaderboardPageUI> _leaderboardPage;
    engine::Ref<CollectibleCollectionBadgeInProgressPageUI> _badgeInProgressPage;
    engine::Ref<CollectibleCollectionBadgeAwardedPageUI> _badgeAwardedPage;

    engine::Delegate<void()> OnCompleted;

    void Setup() override;
    void Cleanup() override;
    // Keeps the parameters and starts over from the collectible page.
    virtual void Init(const Parameters& parameters);
    // The leaderboard step found no leaderboard to show; advances past it.
    virtual void LeaderboardHasInvalidData();
    virtual void DoLeaderboardPageNextButtonClicked();

    const Parameters& CurrentParameters() const { return _parameters; }
    const std::shared_ptr<engine::Sprite>& CollectibleSprite() const { return _collectibleSprite; }

protected:
    // The pages under this panel's object (what Create lays out).
    void BuildPages();

private:
    void DoCollectiblePageNextButtonClicked();
    void DoBadgeInProgressDoneButtonClicked();
    void DoBadgeAwardedDoneButtonClicked();
    void AdvanceFromLeaderboardPage();
    void ShowBadgeStep();
    void Complete();

    // Where the pages stand; a press that comes late (a page still fading out, a second done)
    // finds the flow past its step and does nothing, so a flow completes once per `Init`.
    enum class Step { None, Collectible, Leaderboard, Badge, Completed };

    Parameters _parameters;
    std::shared_ptr<engine::Sprite> _collectibleSprite;
    Step _step = Step::None;
};

}  // namespace meta
