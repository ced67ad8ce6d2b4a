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
    if (!achievementsOverride.empty()) {
        _achievementIds = achievementsOverride;
    } else if (_payload && _payload->achievements) {
        for (const auto& decoration : *_payload->achievements) _achievementIds.push_back(decoration.id);
    }

    if (OnStarted) OnStarted();

    CollectibleCollectionFlowUI* panel = _panel.Get();
    if (!panel) {
        engine::Debug::LogError("CollectibleCollectionFlowController: no collection-flow panel; the flow ends at once");
        if (OnCompleted) OnCompleted();
        return;
    }
    if (!_subscribed) {
        panel->OnFlowCompleted += engine::Bind(this, &CollectibleCollectionFlowController::DoPanelCompleted);
        _subscribed = true;
    }
    CollectibleCollectionFlowUI::Parameters parameters;
    parameters.Collectible = _collectible;
    if (_payload) parameters.Challenge = _payload->challenge;
    parameters.Badges = BadgesOf(_achievementIds);
    parameters.IsPreview = _isPreview;
    parameters.UserName = _userName;
    parameters.ProfileUrl = _profileUrl;
    panel->Init(parameters);
    panel->ShowTween();
}

CollectibleCollectionFlowController::BadgeList CollectibleCollectionFlowController::BadgesOf(
    const std::vector<std::string>& ids) const {
    BadgeList out;
    for (const std::string& id : ids) {
        for (const auto& badge : _achievementBadges) {
            if (badge && badge->Id == id) {
                out.push_back(badge);
                break;
            }
        }
    }
    return out;
}

void CollectibleCollectionFlowController::DoPanelCompleted() {
    if (OnCompleted) OnCompleted();
}

void CollectibleCollectionFlowController::Cleanup() {
    if (_requestUserData) _requestUserData->RequestDispose();
    if (_requestAchievements) _requestAchievements->RequestDispose();
    _requestUserData.reset();
    _requestAchievements.reset();
    if (_subscribed) {
        if (CollectibleCollectionFlowUI* panel = _panel.Get()) panel->OnFlowCompleted -= engine::Bind(this, &CollectibleCollectionFlowController::DoPanelCompleted);
        _subscribed = false;
    }
}

}  // namespace meta
