/*
 * Feeds one collected item's data to the flow panel and relays the panel's completion to its own
 * listeners. StartFlow stores the inputs and settles the badge ids, then ShowCollectionFlow turns
 * the ids into badge entries, subscribes to the panel, and initialises and shows it. The panel is
 * held through a Ref that is checked before use. Cleanup and the destructor share Unsubscribe, so
 * the panel keeps no handler to a dead controller.
 */
#include "meta/ui/CollectibleCollectionFlowController.h"

#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/web/IWebService.h"
#include "engine/core/Log.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"

namespace meta {

CollectibleCollectionFlowController::CollectibleCollectionFlowController(CollectibleCollectionFlowUI* panel,
                                                                         BadgeList achievementBadges)
    : _panel(panel), _achievementBadges(std::move(achievementBadges)) {}

// The panel outlives a controller its owner dropped without `Cleanup`; it must not call back.
CollectibleCollectionFlowController::~CollectibleCollectionFlowController() { Unsubscribe(); }

void CollectibleCollectionFlowController::StartFlow(
    std::shared_ptr<session::DataCollectible> collectible,
    std::shared_ptr<backend::PayloadTransactionCollectible> payload, const std::string& authToken,
    const std::string& baseUrl, const std::string& gameId, const std::string& userName,
    const std::string& profileUrl, const std::vector<std::string>& achievementsOverride, bool isPreview) {
    _collectible = std::move(collectible);
    _payload = std::move(payload);
    _authToken = authToken;
    _baseUrl = baseUrl;
    _gameId = gameId;
    _userName = userName;
    _profileUrl = profileUrl;
    _isPreview = isPreview;
    _achievementIds.clear();
    // The override replaces the payload's list and is never merged with it: override "a" with
    // payload "b", "c" gives just "a".
    if (!achievementsOverride.empty()) {
        _achievementIds = achievementsOverride;
    } else if (_payload && _payload->achievements) {
        for (const auto& decoration : *_payload->achievements) _achievementIds.push_back(decoration.id);
    }

    // The null leaderboard makes the panel pass over its leaderboard step.
    ShowCollectionFlow(nullptr, _achievementIds);
}

void CollectibleCollectionFlowController::ShowCollectionFlow(std::shared_ptr<backend::PayloadLeaderboard> leaderboard,
                                                             const std::vector<std::string>& achievementIds) {
    if (OnStarted) OnStarted();

    CollectibleCollectionFlowUI* panel = _panel.Get();
    if (!panel) {
        engine::Debug::LogError("CollectibleCollectionFlowController: no collection-flow panel; the flow ends at once");
        // OnStarted has already been raised, so completion must follow here as well to keep the
        // two events paired.
        if (OnCompleted) OnCompleted();
        return;
    }
    // A second flow on the same controller must not add the handler again, or each completion
    // would be reported twice. After Cleanup the flag is down and the next flow subscribes anew.
    if (!_subscribed) {
        panel->OnCompleted += engine::Bind(this, &CollectibleCollectionFlowController::DoPanelCompleted);
        _subscribed = true;
    }
    CollectibleCollectionFlowUI::Parameters parameters;
    parameters.UserName = _userName;
    parameters.ProfileUrl = _profileUrl;
    parameters.Collectible = _collectible;
    if (_payload) parameters.Challenge = _payload->challenge;
    parameters.Leaderboard = std::move(leaderboard);
    parameters.Badges = GetAchievementsBadges(achievementIds);
    parameters.IsPreview = _isPreview;
    // Init comes before the show so that the panel appears on its first page with the new data.
    panel->Init(parameters);
    panel->ShowTween();
}

std::vector<CollectibleCollectionFlowUI::BadgeData> CollectibleCollectionFlowController::GetAchievementsBadges(
    const std::vector<std::string>& achievementIds) const {
    std::vector<CollectibleCollectionFlowUI::BadgeData> out;
    // Repeated ids give repeated entries. If no id has a definition the list is empty, and the
    // panel ends on its badge-in-progress page.
    for (const std::string& id : achievementIds)
        if (std::shared_ptr<backend::AchievementBadge> badge = GetAchievementBadge(id))
            out.push_back({badge->Texture, badge->Name()});
    return out;
}

std::shared_ptr<backend::AchievementBadge> CollectibleCollectionFlowController::GetAchievementBadge(
    const std::string& id) const {
    // Null definitions are skipped, and the first match wins when two share an id.
    for (const auto& badge : _achievementBadges)
        if (badge && badge->Id == id) return badge;
    // A badge drawn at random would tell the player of an award they did not get.
    engine::Debug::LogWarning("Couldn't find achievement badge with the id: " + id);
    return nullptr;
}

void CollectibleCollectionFlowController::DoPanelCompleted() {
    if (OnCompleted) OnCompleted();
}

void CollectibleCollectionFlowController::Cleanup() {
    if (_requestUserData) _requestUserData->RequestDispose();
    if (_requestAchievements) _requestAchievements->RequestDispose();
    _requestUserData.reset();
    _requestAchievements.reset();
    Unsubscribe();
}

void CollectibleCollectionFlowController::Unsubscribe() {
    // The flag makes a repeat harmless, as when the destructor runs after Cleanup. It is cleared
    // even when the panel is already gone.
    if (!_subscribed) return;
    _subscribed = false;
    if (CollectibleCollectionFlowUI* panel = _panel.Get())
        panel->OnCompleted -= engine::Bind(this, &CollectibleCollectionFlowController::DoPanelCompleted);
}

}  // namespace meta
