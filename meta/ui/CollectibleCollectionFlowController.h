#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

#include "meta/ui/CollectibleCollectionFlowUI.h"

namespace backend {
class AchievementBadge;
class IWebService;
struct PayloadLeaderboard;
struct PayloadTransactionCollectible;
}  // namespace backend
namespace session {
class DataCollectible;
}

namespace meta {

// Runs the collection flow of one collected item on the flow panel: keeps what the flow needs,
// picks the badges to show, fills and shows the panel, and reports start and completion.
class CollectibleCollectionFlowController {
public:
    using BadgeList = std::vector<std::shared_ptr<backend::AchievementBadge>>;

    CollectibleCollectionFlowController(CollectibleCollectionFlowUI* panel, BadgeList achievementBadges);
    ~CollectibleCollectionFlowController();
    CollectibleCollectionFlowController(const CollectibleCollectionFlowController&) = delete;
    CollectibleCollectionFlowController& operator=(const CollectibleCollectionFlowController&) = delete;

    // Raised when a flow starts, before the panel is filled.
    engine::Delegate<void()> OnStarted;
    // Raised when the panel reports that the player finished.
    engine::Delegate<void()> OnCompleted;

    // Keeps every argument; the awarded ids are those of `achievementsOverride` when it has
    // entries, otherwise of the payload's achievements (none without them). Then
    // `ShowCollectionFlow` without a leaderboard. Without a panel: logged, and the flow
    // completes at once so the caller's outro is not left waiting.
    void StartFlow(std::shared_ptr<session::DataCollectible> collectible,
                   std::shared_ptr<backend::PayloadTransactionCollectible> payload, const std::string& authToken,
                   const std::string& baseUrl, const std::string& gameId, const std::string& userName,
                   const std::string& profileUrl, const std::vector<std::string>& achievementsOverride,
                   bool isPreview);
    // Raises `OnStarted`, fills the panel with the badges of `achievementIds` and shows it.
    void ShowCollectionFlow(std::shared_ptr<backend::PayloadLeaderboard> leaderboard,
                            const std::vector<std::string>& achievementIds);
    // One entry per id that has a badge definition, in order; an id without one is left out
    // with a warning.
    std::vector<CollectibleCollectionFlowUI::BadgeData> GetAchievementsBadges(
        const std::vector<std::string>& achievementIds) const;
    // The first definition with exactly this id; none (warned) when no definition has it.
    std::shared_ptr<backend::AchievementBadge> GetAchievementBadge(const std::string& id) const;

    CollectibleCollectionFlowUI* UI() const { return _panel.Get(); }

    // Disposes the pending user-data and achievements requests and lets go of the panel's event.
    void Cleanup();

    // What the running flow was given.
    const std::vector<std::string>& AchievementIds() const { return _achievementIds; }
    bool IsPreview() const { return _isPreview; }
    const std::string& AuthToken() const { return _authToken; }
    const std::string& BaseUrl() const { return _baseUrl; }
    const std::string& GameId() const { return _gameId; }
    const std::string& UserName() const { return _userName; }
    const std::string& ProfileUrl() const { return _profileUrl; }
    const std::shared_ptr<session::DataCollectible>& Collectible() const { return _collectible; }
    const std::shared_ptr<backend::PayloadTransactionCollectible>& Payload() const { return _payload; }

private:
    void DoPanelCompleted();
    void Unsubscribe();

    engine::Ref<CollectibleCollectionFlowUI> _panel;
    BadgeList _achievementBadges;
    bool _subscribed = false;

    std::shared_ptr<session::DataCollectible> _collectible;
    std::shared_ptr<backend::PayloadTransactionCollectible> _payload;
    std::string _authToken;
    std::string _baseUrl;
    std::string _gameId;
    std::string _userName;
    std::string _profileUrl;
    std::vector<std::string> _achievementIds;
    bool _isPreview = false;

    // The flow's own backend reads; held so that leaving disposes them.
    std::shared_ptr<backend::IWebService> _requestUserData;
    std::shared_ptr<backend::IWebService> _requestAchievements;
};

}  // namespace meta
