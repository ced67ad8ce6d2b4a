/*
 * Finds the badge name in two steps: the player's game data gives the current challenge, and that
 * challenge's achievementId selects the badge in the game data. Each step that fails logs its own
 * warning and returns early, so the log shows how far the lookup got.
 */
#include "tutorials/ChallengeBadgeName.h"

#include <memory>

#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/ChallengeInfo.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Log.h"

namespace tutorials::detail {

std::string CurrentChallengeBadgeName() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    // A null is carried down these lines, so the one check below covers the controller, the app
    // data and both game data managers.
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    session::IUserGameDataManager* userData = appData ? appData->GetUserGameDataManager() : nullptr;
    session::IGameDataManager* gameData = appData ? appData->GetGameDataManager() : nullptr;
    if (!userData || !gameData) {
        engine::Debug::LogWarning("ChallengeBannerTutorialElement: no running game to name the challenge badge");
        return {};
    }
    const backend::ChallengeInfo* challenge = userData->CurrentChallengeInfo();
    if (!challenge) {
        engine::Debug::LogWarning("ChallengeBannerTutorialElement: the game has no current challenge");
        return {};
    }
    std::shared_ptr<backend::AchievementBadge> badge = gameData->GetAchievementBadge(challenge->achievementId);
    if (!badge) {
        engine::Debug::LogWarning("ChallengeBannerTutorialElement: no badge with the id \"" +
                                  challenge->achievementId + "\"");
        return {};
    }
    // Returned as a string of its own, so it outlives the shared pointer to the badge.
    return badge->Name();
}

}  // namespace tutorials::detail
